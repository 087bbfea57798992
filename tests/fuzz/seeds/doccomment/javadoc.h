/**
 * @brief Short.
 * @param[in] a the `a`
 * @return **r**
 * @sa CFoo::Bar, https://example.org/x
 * \code
 * int x;
 * \endcode
 */
class CFoo {
public:
  /// - item
  /// 1. one
  void f(int a); ///< [t](http://a.b)
};
