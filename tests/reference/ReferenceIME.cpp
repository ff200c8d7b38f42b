/*
 * Implements a reference input method over IMESource, a run of entries each written as a
 * code-length mark, the code, a text-length mark and the text. PrCurrentCode gathers up to nine
 * entries whose codes begin with the typed code, shortest codes first, and records where it
 * stopped. PageDown resumes that search or pages through candidates already gathered, and PageUp
 * pages back. FindCodes finds the codes of a text, and GetSomeWord draws practice words at random
 * from a topic's range.
 */
#include "ReferenceIME.h"

#include "core/text/Cp936.h"

#include <algorithm>
#include <cmath>

namespace kelvo::reference {
namespace {

// The string functions the algorithms are written in; positions count from 1.
int InStr(int start, const std::u16string& s, const std::u16string& key) {
    // Positions count from 1 and 0 means not found; a start below 1 is taken as 1, and a start
    // past the end finds nothing.
    if (start < 1) start = 1;
    if (start > static_cast<int>(s.size())) return 0;
    auto at = s.find(key, static_cast<std::size_t>(start - 1));
    return at == std::u16string::npos ? 0 : static_cast<int>(at) + 1;
}

std::u16string Mid(const std::u16string& s, long long start, long long length) {
    // The result is empty for a start outside the string or a length of 0 or less; substr cuts a
    // length that runs past the end.
    if (start < 1 || length <= 0 || start > static_cast<long long>(s.size())) return u"";
    return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));
}

std::u16string Right(const std::u16string& s, long long length) {
    if (length <= 0) return u"";
    if (length >= static_cast<long long>(s.size())) return s;
    return s.substr(s.size() - static_cast<std::size_t>(length));
}

// The code of a character: its signed code page 936 value; "" has none.
int Asc(const std::u16string& c) {
    return c.empty() ? 0 : text::ansiValue(c[0]);
}

std::u16string Chr(int code) {
    return std::u16string(1, text::charFromAnsi(code));
}

std::u16string Str(int n) {
    std::u16string out;
    for (char c : std::to_string(n))
        out.push_back(static_cast<char16_t>(c));
    return out;
}

std::u16string Trim(const std::u16string& s) {
    std::size_t b = s.find_first_not_of(u' ');
    if (b == std::u16string::npos) return u"";
    std::size_t e = s.find_last_not_of(u' ');
    return s.substr(b, e - b + 1);
}

bool InUsedCodes(const std::u16string& used, const std::u16string& c) {
    // Only the first unit of c is tested, and an empty c is never a code letter.
    return !c.empty() && used.find(c[0]) != std::u16string::npos;
}

} // namespace

// p is the code-length mark, so the code fills p+1 to p+L, its text-length mark is at p+L+1 and
// the text follows. A space mark reads as 7. For code "abcd" with "ab" typed, the help gains "
// 1:", then the text, then "cd".
void ReferenceIME::Collect(int p, int L, int& j) {
    int k = Asc(Mid(IMESource, static_cast<long long>(p) + L + 1, 1));
    if (k == 32) k = 7;
    if (k < 0) k = 0;
    std::u16string text = Mid(IMESource, static_cast<long long>(p) + L + 2, k);
    // The vector is grown so that slot CodesEndPoint exists before it is written.
    Candidates.resize(static_cast<std::size_t>(CodesEndPoint) + 2);
    Candidates[static_cast<std::size_t>(CodesEndPoint)] = text;
    j = j + 1;
    int n = static_cast<int>(CurrentCode.size());
    IMEHelpText = IMEHelpText + u" " + Str(j) + u":" + text +
                  Right(Mid(IMESource, static_cast<long long>(p) + 1, L), L - n);
    CodesEndPoint = CodesEndPoint + 1;
}

// For each code length from the typed length up to MaxCode, finds every mark-plus-code match in
// order. At the ninth candidate it saves the length and position for PageDown and marks the search
// unfinished. Empty input clears the list but keeps the old CurrentCode.
void ReferenceIME::PrCurrentCode(const std::u16string& InputStr) {
    IMEHelpText = u"";
    CodesEndPoint = 0;
    DispStartPoint = -1;
    SearchDone = true;
    Candidates.assign(1, u"");
    if (InputStr.empty()) return;
    CurrentCode = InputStr;
    int n = static_cast<int>(CurrentCode.size());
    int j = 0;
    for (int L = n; L <= MaxCode; ++L) {
        int p = 0;
        while (true) {
            p = InStr(p + 1, IMESource, Chr(L) + CurrentCode);
            if (p == 0) break;
            Collect(p, L, j);
            if (j == 9) {
                SearchLen = L;
                SearchPos = p;
                SearchDone = false;
                DispStartPoint = 0;
                DispEndPoint = 8;
                return;
            }
        }
    }
    DispStartPoint = 0;
    DispEndPoint = CodesEndPoint - 1;
}

std::u16string ReferenceIME::GetIMECode(int Index) const {
    if (Index < 0 || Index >= CodesEndPoint) return u"";
    return Candidates[static_cast<std::size_t>(Index)];
}

// If every gathered candidate is shown and the search is unfinished, resumes just after SearchPos
// and shows only the up to nine new candidates. Otherwise it shows the next nine already gathered,
// numbered from 1 without code tails.
void ReferenceIME::PageDown() {
    if (DispEndPoint == CodesEndPoint - 1 && !SearchDone) {
        SearchDone = true;
        IMEHelpText = u"";
        int L = SearchLen;
        int j = 0;
        while (L <= MaxCode) {
            int p = InStr(SearchPos + 1, IMESource, Chr(L) + CurrentCode);
            // A miss leaves SearchPos at 0, so the next length is searched from the start.
            SearchPos = p;
            if (p == 0) {
                L = L + 1;
            } else {
                Collect(p, L, j);
                if (j == 9) {
                    SearchLen = L;
                    SearchDone = false;
                    break;
                }
            }
        }
        DispEndPoint = CodesEndPoint - 1;
        DispStartPoint = CodesEndPoint - j;
    } else if (DispEndPoint < CodesEndPoint - 1) {
        IMEHelpText = u"";
        int e = DispEndPoint;
        DispStartPoint = e + 1;
        DispEndPoint = e + 9 < CodesEndPoint - 1 ? e + 9 : CodesEndPoint - 1;
        for (int d = 1; d <= DispEndPoint - DispStartPoint + 1; ++d)
            IMEHelpText = IMEHelpText + u" " + Str(d) + u":" +
                          Candidates[static_cast<std::size_t>(DispStartPoint + d - 1)];
    }
}

// Needs nine candidates before the display; for example, a display starting at 9 moves back to 0
// through 8.
void ReferenceIME::PageUp() {
    if (DispStartPoint < 9) return;
    IMEHelpText = u"";
    DispEndPoint = DispStartPoint - 1;
    DispStartPoint = DispEndPoint - 8;
    for (int d = 1; d <= 9; ++d)
        IMEHelpText = IMEHelpText + u" " + Str(d) + u":" +
                      Candidates[static_cast<std::size_t>(DispStartPoint + d - 1)];
}

// Searches for the text-length mark plus the trimmed text, and from each match walks back over
// code letters to find where the code starts. MinLenCode is the first code found and MaxLenCode
// the last, even one longer than MaxCode, which the list leaves out.
std::u16string ReferenceIME::FindCodes(const std::u16string& sString) {
    MinLenCode = u"";
    MaxLenCode = u"";
    std::u16string s = Trim(sString);
    int n = static_cast<int>(s.size());
    std::u16string out = s + u" - ";
    std::u16string key = (n == 7 ? std::u16string(u" ") : (n < 256 ? Chr(n) : u"\uFFFF")) + s;
    int p = InStr(1, IMESource, key);
    bool first = true;
    while (p != 0) {
        int b = p;
        while (b - 1 >= 1 && InUsedCodes(UsedCodes, Mid(IMESource, b - 1, 1)))
            b = b - 1;
        std::u16string code = Mid(IMESource, b, p - b);
        if (first) {
            MinLenCode = code;
            first = false;
        }
        int len = static_cast<int>(code.size());
        if (len <= MaxCode) {
            std::u16string name = len < static_cast<int>(CodeNames.size()) ? CodeNames[len] : u"";
            out = out + name + u": " + code + u" ";
        }
        MaxLenCode = code;
        p = InStr(p + 1, IMESource, key);
    }
    return out;
}

// Each draw starts at a random position from 1 to TextLength and takes the next mark for Index in
// the range. Type 1 takes the first text character after a code of Index letters. Other types take
// Index characters after a text-length mark.
std::u16string ReferenceIME::GetSomeWord(int WordType, const Topic& G, int count,
                                         const std::function<double()>& uniform, long maxDraws) {
    if (count < 1 || G.TextStart < 1 || G.TextLength < 1 ||
        G.TextStart > static_cast<int>(IMESource.size()) || G.Index < 1)
        return u"";
    std::u16string R = Mid(IMESource, G.TextStart, G.TextLength);
    std::u16string out;
    long draws = 0;
    int failures = 0;
    long long scanned = 0;
    LongestFailureRun = 0;
    LongestFailureScan = 0;
    std::u16string m = WordType == 1 ? Chr(G.Index) : (G.Index == 7 ? u" " : Chr(G.Index));
    int taken = 0;
    while (taken < count) {
        if (++draws > maxDraws) return u"";
        int a = static_cast<int>(std::floor(G.TextLength * uniform())) + 1;
        int pos = InStr(a, R, m);
        std::u16string next = Mid(R, pos + 1, 1);
        bool failed = false;
        if (WordType == 1) {
            std::u16string t = Mid(R, static_cast<long long>(pos) + G.Index + 2, 1);
            if (!InUsedCodes(UsedCodes, next) || t.empty() || t == u"\n")
                failed = true;
            else
                out = out + t + u"  ";
        } else {
            // As built: a phrase cut short by the end of the range fails as well.
            if (next.empty() || !text::isDoubleByte(next[0]) ||
                static_cast<long long>(pos) + G.Index > static_cast<long long>(R.size()))
                failed = true;
            else
                out = out + Mid(R, pos + 1, G.Index) + u"  ";
        }
        if (failed) {
            failures = failures + 1;
            // A failed draw searched from a to the match, or to the end of the range when there
            // was no match.
            scanned = scanned + (pos != 0 ? pos : static_cast<long long>(R.size())) - a + 1;
            LongestFailureRun = std::max(LongestFailureRun, failures);
            LongestFailureScan = std::max(LongestFailureScan, scanned);
            continue;
        }
        failures = 0;
        scanned = 0;
        taken = taken + 1;
    }
    // Drops the two spaces after the last word; count is at least 1 here, so out holds at least
    // one word.
    return out.substr(0, out.size() - 2);
}

} // namespace kelvo::reference
