/*
 * Turns the first of the given sources into one token list, preprocessing it line by line.
 * RcLexer::Run hands that source to Process, which strips comments, sends lines starting with # to
 * Directive and the other lines of active branches to AfxRcTokenize. An #include makes Directive
 * call Process again without a token list, so an included source can change only the symbol map
 * and the condition stack, which are shared by all levels. Evaluate runs the same tokenizer and
 * then Evaluator over the text after #if, #elif and #define, using the symbols gathered so far.
 */
#include "platform/ui/rc/RcLexer.h"

#include "platform/ui/rc/RcSymbols.h"

#include <cctype>
#include <cstdlib>
#include <functional>

namespace {

// Consulted only after FindSource has failed, so a given source with one of these names is read
// and not skipped.
const char* const kSystemHeaders[] = {"afxres.h", "winres.h", "windows.h", "winresrc.h", "commctrl.h", "winuser.h"};

std::string Trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

std::string BaseName(const std::string& path)
{
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool SameNameNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Replaces comments by blanks, keeping line breaks and string literals.
std::string StripComments(const char* text)
{
    std::string out;
    // Strings and comments hide each other: // inside a string is text, and a quote inside a
    // comment opens nothing.
    enum { Code, Str, Line, Block } state = Code;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        switch (state) {
        case Code:
            if (c == '"') {
                state = Str;
                out += c;
            } else if (c == '/' && p[1] == '/') {
                state = Line;
                out += ' ';
            } else if (c == '/' && p[1] == '*') {
                state = Block;
                out += "  ";
                ++p;
            } else {
                out += c;
            }
            break;
        case Str:
            out += c;
            // An escaped quote is copied with its backslash and does not end the string. A line
            // break is not swallowed this way, so it still ends the string below.
            if (c == '\\' && p[1] && p[1] != '\n') {
                out += *++p;
            } else if (c == '"') {
                if (p[1] == '"')
                    out += *++p;
                else
                    state = Code;
            } else if (c == '\n') {
                state = Code;
            }
            break;
        case Line:
            if (c == '\n') {
                out += c;
                state = Code;
            }
            break;
        case Block:
            if (c == '*' && p[1] == '/') {
                out += "  ";
                ++p;
                state = Code;
            } else {
                out += c == '\n' ? '\n' : ' ';
            }
            break;
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Evaluates a C preprocessor-style integer expression over tokens.
class Evaluator {
public:
    Evaluator(const std::vector<RcToken>& tokens, std::function<bool(const std::string&, long long&)> lookup)
        : m_tokens(tokens), m_lookup(std::move(lookup))
    {
    }

    bool Run(long long& value)
    {
        if (!Expression(0, value))
            return false;
        return m_pos == m_tokens.size();
    }

private:
    const RcToken* Peek() const { return m_pos < m_tokens.size() ? &m_tokens[m_pos] : nullptr; }
    bool IsPunct(const char* text) const
    {
        const RcToken* t = Peek();
        return t && t->kind == RcToken::Punct && t->text == text;
    }

    struct Binary {
        const char* op;
        int precedence;
    };

    // Precedence climbing: reads one operand, then takes in operators of at least minPrecedence.
    // For 2 + 3 * 4 the + reads its right side at level 10, which takes in the * and returns 12,
    // giving 14.
    bool Expression(int minPrecedence, long long& value)
    {
        static const Binary kOps[] = {{"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4}, {"&", 5}, {"==", 6}, {"!=", 6},
                                      {"<", 7},  {">", 7},  {"<=", 7}, {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9},
                                      {"-", 9},  {"*", 10}, {"/", 10}, {"%", 10}};
        if (!Unary(value))
            return false;
        for (;;) {
            const Binary* found = nullptr;
            for (const Binary& op : kOps) {
                if (IsPunct(op.op) && op.precedence >= minPrecedence)
                    found = &op;
            }
            if (!found)
                return true;
            ++m_pos;
            long long rhs = 0;
            // One level higher makes equal operators group to the left: in 10 - 4 - 3 the right
            // side stops at the second minus, so the result is 3 and not 9.
            if (!Expression(found->precedence + 1, rhs))
                return false;
            std::string op = found->op;
            // There is no short circuit: the right side of || and && is evaluated too, so 0 && 1 /
            // 0 fails as a whole on the zero divisor.
            if ((op == "/" || op == "%") && rhs == 0)
                return false;
            // Shift counts are masked to 0..63, because C++ leaves a shift by the full width or
            // more undefined; 1 << 65 gives 2.
            value = op == "||" ? (value || rhs)
                  : op == "&&" ? (value && rhs)
                  : op == "|"  ? (value | rhs)
                  : op == "^"  ? (value ^ rhs)
                  : op == "&"  ? (value & rhs)
                  : op == "==" ? (value == rhs)
                  : op == "!=" ? (value != rhs)
                  : op == "<"  ? (value < rhs)
                  : op == ">"  ? (value > rhs)
                  : op == "<=" ? (value <= rhs)
                  : op == ">=" ? (value >= rhs)
                  : op == "<<" ? (value << (rhs & 63))
                  : op == ">>" ? (value >> (rhs & 63))
                  : op == "+"  ? (value + rhs)
                  : op == "-"  ? (value - rhs)
                  : op == "*"  ? (value * rhs)
                  : op == "/"  ? (value / rhs)
                               : (value % rhs);
        }
    }

    bool Unary(long long& value)
    {
        const RcToken* t = Peek();
        if (!t)
            return false;
        if (t->kind == RcToken::Punct && (t->text == "-" || t->text == "~" || t->text == "!" || t->text == "+")) {
            std::string op = t->text;
            ++m_pos;
            if (!Unary(value))
                return false;
            value = op == "-" ? -value : op == "~" ? ~value : op == "!" ? !value : value;
            return true;
        }
        if (IsPunct("(")) {
            ++m_pos;
            if (!Expression(0, value) || !IsPunct(")"))
                return false;
            ++m_pos;
            return true;
        }
        ++m_pos;
        if (t->kind == RcToken::Number) {
            value = t->number;
            return true;
        }
        if (t->kind == RcToken::Identifier && t->text == "defined") {
            // Both defined X and defined(X) are accepted. A known name gives 1 whatever its value,
            // so a symbol defined as 0 still counts.
            bool paren = IsPunct("(");
            if (paren)
                ++m_pos;
            const RcToken* name = Peek();
            if (!name || name->kind != RcToken::Identifier)
                return false;
            ++m_pos;
            long long ignored = 0;
            value = m_lookup(name->text, ignored) ? 1 : 0;
            if (paren) {
                if (!IsPunct(")"))
                    return false;
                ++m_pos;
            }
            return true;
        }
        // An unknown name fails the expression and does not count as 0. Directive then takes an
        // #if or #elif as false and stores nothing for a #define.
        if (t->kind == RcToken::Identifier)
            return m_lookup(t->text, value);
        return false;
    }

    const std::vector<RcToken>& m_tokens;
    std::function<bool(const std::string&, long long&)> m_lookup;
    size_t m_pos = 0;
};

} // namespace

// Appends to tokens without clearing it, so Process can call it once per line; after a failure the
// tokens read before the error stay in the list. line is the number of the first line of text.
bool AfxRcTokenize(const std::string& text, int line, std::vector<RcToken>& tokens, std::string& error)
{
    static const char* const kTwoCharOps[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        RcToken token;
        token.line = line;
        if ((c == 'L' || c == 'l') && i + 1 < text.size() && text[i + 1] == '"')
            c = static_cast<unsigned char>(text[++i]);
        if (c == '"') {
            token.kind = RcToken::String;
            ++i;
            bool closed = false;
            while (i < text.size() && text[i] != '\n') {
                char ch = text[i];
                if (ch == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        token.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (ch == '\\' && i + 1 < text.size()) {
                    char e = text[i + 1];
                    i += 2;
                    switch (e) {
                    case 'n': token.text += '\n'; break;
                    case 't': token.text += '\t'; break;
                    case 'r': token.text += '\r'; break;
                    case 'a': token.text += '\a'; break;
                    case '\\': token.text += '\\'; break;
                    case '"': token.text += '"'; break;
                    case 'x': {
                        int v = 0;
                        int digits = 0;
                        while (digits < 2 && i < text.size() && HexDigit(text[i]) >= 0) {
                            v = v * 16 + HexDigit(text[i++]);
                            ++digits;
                        }
                        token.text += char(v);
                        break;
                    }
                    default:
                        token.text += '\\';
                        token.text += e;
                        break;
                    }
                    continue;
                }
                token.text += ch;
                ++i;
            }
            if (!closed) {
                error = std::to_string(line) + ": unterminated string";
                return false;
            }
        } else if (std::isdigit(c)) {
            token.kind = RcToken::Number;
            size_t start = i;
            int base = 10;
            // Only 0x marks another base; a leading 0 does not mean octal, so 010 is read as 10.
            if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
                base = 16;
                i += 2;
            }
            unsigned long long v = 0;
            size_t digitsStart = i;
            while (i < text.size()) {
                int d = base == 16 ? HexDigit(text[i]) : (std::isdigit(static_cast<unsigned char>(text[i])) ? text[i] - '0' : -1);
                if (d < 0)
                    break;
                v = v * unsigned(base) + unsigned(d);
                ++i;
            }
            while (i < text.size() && (text[i] == 'L' || text[i] == 'l' || text[i] == 'U' || text[i] == 'u'))
                ++i;
            // Catches 0x with no digits after it and a number that runs into a letter or
            // underscore, such as 12ab. The message quotes the text up to the first character that
            // does not fit.
            if (i == digitsStart || (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))) {
                error = std::to_string(line) + ": bad number \"" + text.substr(start, i + 1 - start) + "\"";
                return false;
            }
            token.number = (long long)v;
            token.text = text.substr(start, i - start);
        } else if (std::isalpha(c) || c == '_') {
            token.kind = RcToken::Identifier;
            while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
                token.text += text[i++];
        } else {
            token.kind = RcToken::Punct;
            token.text = std::string(1, char(c));
            // Pairs are tried before settling for one character, so << is one token. Any other
            // character passes as a Punct, which leaves unclosed strings and malformed numbers as
            // the only errors here.
            for (const char* op : kTwoCharOps) {
                if (text.compare(i, 2, op) == 0) {
                    token.text = op;
                    break;
                }
            }
            i += token.text.size();
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// Both references are kept, so sources and symbols must outlive the lexer. Entries already in
// symbols act like earlier #define lines, and new ones are written straight into the caller's map.
RcLexer::RcLexer(const std::vector<ResourceSource>& sources, std::map<std::string, long long>& symbols)
    : m_sources(sources), m_symbols(symbols)
{
}

bool RcLexer::Run(std::vector<RcToken>& tokens, std::string& error)
{
    if (m_sources.empty()) {
        error = "no resource script";
        return false;
    }
    if (!Process(m_sources[0], &tokens, 0, error))
        return false;
    // A default token has the kind End. It lets the parser look ahead without running off the
    // list, and it carries the line of the last real token for errors at the end of the file.
    RcToken end;
    end.line = tokens.empty() ? 1 : tokens.back().line;
    tokens.push_back(end);
    return true;
}

// The innermost entry is enough, since Directive works the state of the enclosing group into
// active whenever it sets it.
bool RcLexer::Active() const { return m_conditions.empty() || m_conditions.back().active; }

const ResourceSource* RcLexer::FindSource(const std::string& name) const
{
    std::string base = BaseName(name);
    for (const ResourceSource& source : m_sources) {
        if (SameNameNoCase(BaseName(source.name), base))
            return &source;
    }
    return nullptr;
}

// False means no usable value: empty text, a bad token, an unknown name or leftover tokens. The
// tokenizer's message is dropped, because the caller decides what a failure means.
bool RcLexer::Evaluate(const std::string& text, long long& value) const
{
    std::vector<RcToken> tokens;
    std::string ignored;
    if (!AfxRcTokenize(text, 0, tokens, ignored) || tokens.empty())
        return false;
    // Symbols of the script come first, so a #define overrides a builtin symbol of the same name.
    Evaluator evaluator(tokens, [this](const std::string& name, long long& v) {
        auto it = m_symbols.find(name);
        if (it != m_symbols.end()) {
            v = it->second;
            return true;
        }
        return AfxRcBuiltinSymbol(name, v);
    });
    return evaluator.Run(value);
}

bool RcLexer::Process(const ResourceSource& source, std::vector<RcToken>* tokens, int depth, std::string& error)
{
    const std::string file = source.name;
    const std::string text = StripComments(source.text ? source.text : "");
    // A group must be closed in the source that opened it. The depth on entry is compared at the
    // end, so an open #if is reported with the right file name.
    size_t conditionDepth = m_conditions.size();
    int line = 1;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos)
            eol = text.size();
        std::string current = text.substr(pos, eol - pos);
        int firstLine = line;
        std::string trimmed = Trim(current);
        if (!trimmed.empty() && trimmed[0] == '#') {
            // A directive continues over lines that end in a backslash.
            while (!trimmed.empty() && trimmed.back() == '\\' && eol < text.size()) {
                trimmed.pop_back();
                size_t next = text.find('\n', eol + 1);
                if (next == std::string::npos)
                    next = text.size();
                trimmed += " " + Trim(text.substr(eol + 1, next - eol - 1));
                eol = next;
                ++line;
            }
            // Directives are passed on even from a branch that is not being read, because nested
            // #if and #endif must still be matched up.
            if (!Directive(file, firstLine, trimmed.substr(1), depth, error))
                return false;
        } else if (Active() && tokens) {
            std::string lineError;
            // Each line is tokenized alone, so a string cannot continue on the next one. lineError
            // starts with the line number; the file name in front makes it app.rc:12: unterminated
            // string.
            if (!AfxRcTokenize(current, firstLine, *tokens, lineError)) {
                error = file + ":" + lineError;
                return false;
            }
        }
        ++line;
        pos = eol + 1;
    }
    if (m_conditions.size() != conditionDepth) {
        error = file + ":" + std::to_string(m_conditions.back().line) + ": #if without #endif";
        return false;
    }
    return true;
}

bool RcLexer::Directive(const std::string& file, int line, const std::string& text, int depth, std::string& error)
{
    std::string body = Trim(text);
    size_t nameEnd = 0;
    while (nameEnd < body.size() && std::isalpha(static_cast<unsigned char>(body[nameEnd])))
        ++nameEnd;
    std::string name = body.substr(0, nameEnd);
    std::string rest = Trim(body.substr(nameEnd));
    auto fail = [&](const std::string& what) {
        error = file + ":" + std::to_string(line) + ": " + what;
        return false;
    };
    auto firstWord = [&rest]() {
        size_t end = 0;
        while (end < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[end])) || rest[end] == '_'))
            ++end;
        return rest.substr(0, end);
    };

    if (name == "if" || name == "ifdef" || name == "ifndef") {
        // A group inside an unread branch is pushed as well, with active false, so that its #endif
        // removes this entry and not the outer one.
        bool outer = Active();
        bool value = false;
        if (name == "if") {
            long long v = 0;
            value = Evaluate(rest, v) && v != 0;
        } else {
            // Only m_symbols counts here; the builtin symbols that Evaluate falls back on are not
            // consulted.
            bool defined = m_symbols.count(firstWord()) != 0;
            value = name == "ifdef" ? defined : !defined;
        }
        m_conditions.push_back({outer && value, value, outer, line});
        return true;
    }
    if (name == "elif" || name == "else") {
        if (m_conditions.empty())
            return fail("#" + name + " without #if");
        Condition& c = m_conditions.back();
        bool value = true;
        if (name == "elif") {
            long long v = 0;
            value = Evaluate(rest, v) && v != 0;
        }
        // active has to be set before taken is updated, or a branch would shut itself out. For #if
        // 0, #elif 1, #else, the #elif becomes active and sets taken, which then keeps the #else
        // inactive.
        c.active = c.outerActive && !c.taken && value;
        c.taken = c.taken || value;
        return true;
    }
    if (name == "endif") {
        if (m_conditions.empty())
            return fail("#endif without #if");
        m_conditions.pop_back();
        return true;
    }
    // The directives below have effects or can fail, so an unread branch passes over them: an
    // #error or an unknown directive there is ignored.
    if (!Active())
        return true;
    if (name == "define") {
        std::string symbol = firstWord();
        if (symbol.empty())
            return fail("#define without a name");
        // Left untrimmed on purpose: in F(x) the parenthesis touches the name and marks a macro
        // with arguments, while in A (1+2) a blank comes first and the value is 3.
        std::string value = rest.substr(symbol.size());
        if (!value.empty() && value[0] == '(')
            return true; // a function-like macro: not a resource id
        long long v = 0;
        // The value is worked out now and not at each use: with A at 100, #define B A+1 stores
        // 101, and a later change of A leaves B alone. A value that is not numeric, such as a
        // string, stores nothing; an empty one stores 1.
        if (Evaluate(value, v))
            m_symbols[symbol] = v;
        else if (Trim(value).empty())
            m_symbols[symbol] = 1;
        return true;
    }
    if (name == "undef") {
        m_symbols.erase(firstWord());
        return true;
    }
    if (name == "include") {
        if (rest.size() < 2)
            return fail("#include without a file");
        char close = rest[0] == '<' ? '>' : '"';
        size_t end = rest.find(close, 1);
        if ((rest[0] != '<' && rest[0] != '"') || end == std::string::npos)
            return fail("bad #include");
        std::string included = rest.substr(1, end - 1);
        if (const ResourceSource* source = FindSource(included)) {
            // The root is at depth 0, so a source at depth 9 can no longer include another. This
            // ends the recursion when a source includes itself without a guard.
            if (depth > 8)
                return fail("#include nested too deep");
            // Included files give symbols only; their resources are not read.
            return Process(*source, nullptr, depth + 1, error);
        }
        for (const char* header : kSystemHeaders) {
            if (SameNameNoCase(BaseName(included), header))
                return true;
        }
        // An unknown header in angle brackets is skipped silently, while one in quotes is an
        // error.
        if (rest[0] == '<')
            return true;
        return fail("#include \"" + included + "\" not found");
    }
    if (name == "pragma" || name == "line")
        return true;
    if (name == "error")
        return fail("#error " + rest);
    return fail("unknown directive #" + name);
}
