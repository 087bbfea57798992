/// @name g
/// @{

/**
  \rst
  Makes a ``b`` :class:`c`.
  \endrst
 */
/// <b>x</b> <script> \p y \n @foo _e_ *e* `c`
