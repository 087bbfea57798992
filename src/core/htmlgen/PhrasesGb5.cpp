// The Traditional Chinese phrase tables, written here in UTF-8 and turned into Big5 bytes the
// first time they are used. They are shorter than the others and have one form only: the
// class page of this language writes no generated descriptions.
#include "htmlgen/LocalTexts.h"
#include "htmlgen/PhraseTables.h"

namespace tolvane {

namespace {

// The remark and sentence tables each have only wrap 0, and every row and fallback that uses them
// leaves the wrap at its default of 0, so no index goes past these one-entry arrays.
const CPhraseWrap kRemarkWraps[] = {{"<P> ", "\n"}};
const CPhraseWrap kSentenceWraps[] = {{"<P>", "</P>  \n"}};
// Type rows choose between these two entries by index, so the lower-case pair must stay first and
// the upper-case pair second.
const CPhraseWrap kTypeWraps[] = {{"<p>", "</p>  \n"}, {"<P>", "</P>  \n"}};

// Builds every row of this file from one rule, an optional key, the text and an optional slot. The
// same wrap index goes into both wrap fields, and the field after the text is always null here.
constexpr CPhraseRow Row(PhraseRule rule, const char* key, const char* text, int wrap = 0,
                         PhraseSlot slot = PhraseSlot::None) {
    return {rule, key, slot, text, nullptr, wrap, wrap};
}
// Prefix rows always use wrap 0 and can carry a slot; here only "Set" and "~" use one, each to put
// the class name at the \x01 marker in their text.
constexpr CPhraseRow Prefix(const char* key, const char* text, PhraseSlot slot = PhraseSlot::None) {
    return Row(PhraseRule::Prefix, key, text, 0, slot);
}
// Contains rows carry no slot, so their texts hold no \x01 marker.
constexpr CPhraseRow Has(const char* key, const char* text, int wrap = 0) {
    return Row(PhraseRule::Contains, key, text, wrap);
}
// A fallback has a null key, like the class-name row in the remark table.
constexpr CPhraseRow Fallback(const char* text, int wrap = 0) {
    return Row(PhraseRule::Fallback, nullptr, text, wrap);
}

// No "Hide", "Play", "Stop" or "Show" rows; "Draw" stands between "Enable" and "DoSave".
const CPhraseRow kRemarkRows[] = {
    Prefix("Get", "調用此函數用於檢索您需要得到指定的值，如果成功，返回一個值."),
    Prefix("Select", "調用此函數用於查找與您提供的值相匹配的值."),
    Prefix("Hit", "調用此函數用於判斷滑鼠是否點擊中當前的物件."),
    Prefix("Set", "此函數用於為當前的類別\x01設定一個指定的值.", PhraseSlot::ClassName),
    Prefix("~", "此函數為解構函數，在類別\x01被釋放時自動調用.", PhraseSlot::ClassName),
    Prefix("Serialize",
           "此函數用於將制定的物件的數據直接寫入文件中，您可以覆蓋此函數用於自己的操作."),
    Row(PhraseRule::ClassName, nullptr, "構造一個類別\x01的對象.", 0, PhraseSlot::ClassName),
    Prefix("Read", "此函數用於將指定的文件讀入數據到一緩衝區."),
    Prefix("Save", "此函數用於從緩衝區中將數據寫入到指定的文件中."),
    Prefix("Insert", "此函數用於將一個指定的值插入到當前的物件中."),
    Prefix("Add", "此函數用於將一個指定的值增加到當前的物件中."),
    Prefix("Remove", "此函數用於將一個指定的值從當前的物件中刪除."),
    Prefix("Clear", "此函數用於將一個指定的值從當前的物件中清除."),
    Prefix("Update", "此函數用於更新當前物件."),
    Prefix("Find", "此函數用於查找指定內容."),
    Prefix("Init", "當此物件被調用時，此函數用於初始化數據."),
    Prefix("On", "此函數用於執行指定的消息或其他操作."),
    Prefix("Write", "此函數用於將緩衝區中的內容寫入到指定的文件中."),
    Prefix("Load", "此函數用於將指定的文件中的內容讀入到指定的緩衝區中."),
    Prefix("Is", "此函數用於判斷或檢查是否是指定的值."),
    Prefix("Create", "此函數用於創建一個物件的實例."),
    Prefix("Destroy", "此函數用於銷毀指定的物件."),
    Prefix("Process", "此函數用於處理操作."),
    Prefix("Assert", "此巨集判斷其內容."),
    Prefix("Dump", "此巨集診斷其內容."),
    Prefix("Enable", "此函數用於允許或禁止指定的操作."),
    Prefix("Draw", "此函數用於在指定的設備上繪製物件."),
    Prefix("DoSave", "此函數用於保存指定對象的內容."),
    Prefix("DoLoad", "此函數用於裝載指定對象的內容."),
    Prefix("Reset", "此函數用於清除原來的設定."),
    Prefix("Unreg", "此函數用於取消在註冊表中對物件的註冊."),
    Prefix("Regi", "此函數用於在註冊表中註冊指定的物件."),
    Row(PhraseRule::Exact, "RecalcLayout", "此函數用於重新計算物件的位置和大小."),
    Prefix("Activate", "此函數用於激活或禁止當前操作."),
    Prefix("Rename", "此函數用於為物件重新命名."),
    Prefix("Invali", "此函數用於刷新物件."),
};

// Return values and parameters share keys and order; the pointer rows name no type, and
// there are no "LPCRECT", "LPSTR", "BSTR" or "WORD" rows.
const char* const kReturnLparam = "此函數返回作為視窗過程或者回調函數一32位元的值";
// Keys are case-sensitive, so "BOOL" and "bool", "long" and "LONG", "float" and "FLOAT" each get
// their own row. The "CPoint" row stands before "int", and "CPoint" contains that key.
const CPhraseRow kReturnRows[] = {
    Has("BOOL", "若此函數操作成功，返回值為TRUE，否則返回值為FALSE."),
    Has("UINT", "此函數返回一個UNIT類型的值."),
    Has("CString", "此函數返回一個字串."),
    Has("CPoint", "此函數返回一個指定的點"),
    Has("int", "此函數返回一個int類型的整數."),
    Has("*", "此函數返回一個指向物件的指針."),
    Has("LPCTSTR", "此函數返回一個字串."),
    Has("void", "此函數沒有返回值"),
    Has("COLORREF", "此函數返回一個32位元的顏色值"),
    Has("BYTE", "此函數返回一個8位元的無符號值"),
    Has("LPARAM", kReturnLparam),
    Has("WPARAM", kReturnLparam),
    Has("POSITION", "此函數返回一個元素在一個集合中的值"),
    Has("CRect", "此函數返回一個指定的CRect值"),
    Has("CSize", "此函數返回一個指定的CSize值"),
    Has("long", "此函數返回一個任意long的整數值"),
    Has("LONG", "此函數返回一個任意LONG的整數值"),
    Has("DWORD", "此函數返回一個任意32位元的DWORD值"),
    Has("float", "此函數返回一個任意float值"),
    Has("FLOAT", "此函數返回一個任意FLOAT值"),
    Has("LRESULT", kReturnLparam),
    Has("bool", "此函數返回一個指定的bool的邏輯值"),
};

// The LPARAM, WPARAM and LRESULT parameter rows all share this one text, in the same way the
// return rows share kReturnLparam.
const char* const kParameterLparam = "此參數為作為視窗過程或者回調函數一32位元的值";
// Row for row this list mirrors kReturnRows, with the same key at the same position, so a key
// added to one list belongs at the same place in the other.
const CPhraseRow kParameterRows[] = {
    Has("BOOL", "此參數為一個指定的BOOL值"),
    Has("UINT", "此參數為一個指定的UNIT類型的值"),
    Has("CString", "此參數為一個指定的字串."),
    Has("CPoint", "此參數為一個指定的點"),
    Has("int", "此參數為一個指定的int類型的整數."),
    Has("*", "此參數為一個指定的指向物件的指針."),
    Has("LPCTSTR", "此參數為一個指定的字串."),
    Has("void", "此參數為一個任意類型的值."),
    Has("COLORREF", "此參數為一個32位元的顏色值"),
    Has("BYTE", "此參數為一個8位元的無符號值"),
    Has("LPARAM", kParameterLparam),
    Has("WPARAM", kParameterLparam),
    Has("POSITION", "此參數為一個元素在一個集合中的值"),
    Has("CRect", "此參數為一個指定的CRect值"),
    Has("CSize", "此參數為一個指定的CSize值"),
    Has("long", "此參數為一個任意long的整數值"),
    Has("LONG", "此參數為一個任意LONG的整數值"),
    Has("DWORD", "此參數為一個任意32位元的DWORD值"),
    Has("float", "此參數為一個任意float值"),
    Has("FLOAT", "此參數為一個任意FLOAT值"),
    Has("LRESULT", kParameterLparam),
    Has("bool", "此參數為一個指定的bool的邏輯值"),
};

// Wrap 0 writes lower-case paragraph tags, wrap 1 upper-case ones.
const char* const kTypeLparam = "此變數為作為視窗過程或者回調函數一32位元的值";
// The first seven rows, through "LPCTSTR", use wrap 0 and every later row uses wrap 1; this table
// has no "void" row.
const CPhraseRow kTypeRows[] = {
    Has("BOOL", "此變數用於表示是否是，如果是則為TRUE，否則為FALSE.", 0),
    Has("UINT", "此變數用於表示類型", 0),
    Has("CString", "此變數為一字串，用於表示名稱", 0),
    Has("CPoint", "此變數為一個指定的點", 1),
    Has("int", "此變數為一整數，用於表示值", 0),
    Has("*", "此變數為一指向物件的指針", 0),
    Has("LPCTSTR", "此變數為一字串，用於表示名稱", 0),
    Has("COLORREF", "此變數為一32位元的顏色值", 1),
    Has("BYTE", "此變數為一8位元的無符號值", 1),
    Has("LPARAM", kTypeLparam, 1),
    Has("WPARAM", kTypeLparam, 1),
    Has("POSITION", "此變數為一個元素在一個集合中的值", 1),
    Has("CRect", "此變數為一個指定的CRect值", 1),
    Has("CSize", "此變數為一個指定的CSize值", 1),
    Has("long", "此變數為一個任意long的整數值", 1),
    Has("LONG", "此變數為一個任意LONG的整數值", 1),
    Has("DWORD", "此變數為一個任意32位元的DWORD值", 1),
    Has("float", "此變數為一個任意float值", 1),
    Has("FLOAT", "此變數為一個任意FLOAT值", 1),
    Has("LRESULT", kTypeLparam, 1),
    Has("bool", "此變數為一個指定的bool的邏輯值", 1),
};

// Each table joins its rows with a fallback row and a wrap array, and the rows' wrap indexes must
// stay within that array.
const CPhraseTable kRemarks{kRemarkRows, Fallback("此成員函數用於設定你指定的操作"), kRemarkWraps,
                            false};
const CPhraseTable kReturns{kReturnRows, Fallback("此函數返回一個值."), kSentenceWraps, false};
const CPhraseTable kParameters{kParameterRows, Fallback("此參數為一個指定的一個值."),
                               kSentenceWraps, false};
// The type fallback names wrap 0 explicitly, so its text gets the lower-case paragraph tags.
const CPhraseTable kTypes{kTypeRows, Fallback("此變數是用於.", 0), kTypeWraps, false};

// The set holds the four tables in this order: remarks, returns, parameters, types.
const CPhraseSet kTraditionalUtf8{&kRemarks, &kReturns, &kParameters, &kTypes};

} // namespace

const CPhraseSet& TraditionalPhrases() {
    // As a function-local static, the Big5 set is built once, on the first call, and C++ makes
    // that first construction thread-safe; later calls reuse it.
    static const CEncodedPhrases phrases(kTraditionalUtf8, kPageCodeBig5);
    // The returned reference points into the static object, so it stays valid until the program
    // ends.
    return phrases.Set();
}

} // namespace tolvane
