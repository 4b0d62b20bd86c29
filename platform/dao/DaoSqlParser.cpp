/*
 * Turns SQL text into typed structures by recursive descent. Tokenize splits the whole text up
 * front, a Parser keeps the position in the token list, and the free Parse functions consume
 * tokens through it, one function per grammar rule. The public entry points pick the error code
 * for malformed text and demand the end of the input, so leftover text is an error. Nothing is
 * checked against a catalogue here: names come out as written.
 */
#include "platform/dao/DaoSqlParser.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoTypes.h"

#include <charconv>

namespace korvalin::dao {

namespace {

// Invalid is accepted by no Parser method, so a bad character is reported only when parsing
// reaches it, not while the text is split.
enum class TokenKind { End, Name, Integer, Symbol, Invalid };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    // Set for [Name]; it keeps a bracketed name such as [IN] from being read as a keyword or a
    // type.
    bool bracketed = false;
};

// Bytes from 0x80 up count as letters, so a name with non-ASCII characters stays one token. The
// parameter must be unsigned: as a negative char such a byte would fail the test.
bool IsNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<Token> Tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsBlank(char(c))) {
            ++i;
            continue;
        }
        Token token;
        size_t start = i;
        if (IsNameStart(c)) {
            while (i < text.size() && IsNameChar(static_cast<unsigned char>(text[i])))
                ++i;
            token.kind = TokenKind::Name;
            token.text = std::string(text.substr(start, i - start));
        } else if (c >= '0' && c <= '9') {
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                ++i;
            // "12abc" or "1.5" are no integers of this grammar.
            if (i < text.size() && (IsNameChar(static_cast<unsigned char>(text[i])) || text[i] == '.'))
                token.kind = TokenKind::Invalid;
            else
                token.kind = TokenKind::Integer;
            token.text = std::string(text.substr(start, i - start));
        } else if (c == '[') {
            // Everything up to the next ']' is the name, blanks included: [Order No] gives "Order
            // No". An empty or unclosed bracket becomes an Invalid token that swallows the rest of
            // the text.
            size_t close = text.find(']', i + 1);
            if (close == std::string_view::npos || close == i + 1) {
                token.kind = TokenKind::Invalid;
                i = text.size();
            } else {
                token.kind = TokenKind::Name;
                token.bracketed = true;
                token.text = std::string(text.substr(i + 1, close - i - 1));
                i = close + 1;
            }
        } else if (c == '(' || c == ')' || c == ',' || c == '=' || c == '-' || c == '+' || c == ';' || c == '<' ||
                   c == '>') {
            token.kind = TokenKind::Symbol;
            token.text = std::string(1, char(c));
            ++i;
        } else {
            token.kind = TokenKind::Invalid;
            token.text = std::string(1, char(c));
            ++i;
        }
        tokens.push_back(std::move(token));
    }
    // The closing End token lets Peek index without a bounds check: m_pos moves only past a token
    // already found to be of another kind.
    tokens.push_back(Token());
    return tokens;
}

// Folds only the text, and only ASCII letters, so keyword must be given in upper case. Both must
// end together: "IN" does not match "INT".
bool EqualsKeyword(const std::string& text, const char* keyword)
{
    size_t i = 0;
    for (; i < text.size() && keyword[i]; ++i) {
        char a = text[i];
        if (a >= 'a' && a <= 'z')
            a = char(a - 'a' + 'A');
        if (a != keyword[i])
            return false;
    }
    return i == text.size() && keyword[i] == 0;
}

struct TypeName {
    const char* name;
    short type;
};

// Spellings in upper case, as EqualsKeyword needs. Note that INTEGER and INT give dbLong, while
// dbInteger is reached through SMALLINT and SHORT.
const TypeName kTypeNames[] = {
    {"BIT", dbBoolean},      {"YESNO", dbBoolean},   {"LOGICAL", dbBoolean}, {"BYTE", dbByte},
    {"TINYINT", dbByte},     {"SMALLINT", dbInteger}, {"SHORT", dbInteger},   {"INTEGER", dbLong},
    {"INT", dbLong},         {"LONG", dbLong},        {"REAL", dbSingle},     {"SINGLE", dbSingle},
    {"FLOAT", dbDouble},     {"DOUBLE", dbDouble},    {"DATETIME", dbDate},   {"DATE", dbDate},
    {"TEXT", dbText},        {"VARCHAR", dbText},     {"CHAR", dbText},
};

class Parser {
public:
    // The tokens own their text, so the view may end after construction; source is kept as a
    // pointer and must outlive the parser.
    Parser(std::string_view text, const char* source, LONG errorCode)
        : m_tokens(Tokenize(text)), m_source(source), m_errorCode(errorCode)
    {
    }

    // Names the token at the current position in the error, or passes null at the end of the text.
    // It does not return, so callers need no code after it.
    [[noreturn]] void Fail() const
    {
        const Token& t = Peek();
        AfxThrowDaoException(m_errorCode, m_source, t.kind == TokenKind::End ? nullptr : t.text.c_str());
    }

    const Token& Peek() const { return m_tokens[m_pos]; }
    bool AtEnd() const { return Peek().kind == TokenKind::End; }

    bool IsKeyword(const char* keyword) const
    {
        return Peek().kind == TokenKind::Name && !Peek().bracketed && EqualsKeyword(Peek().text, keyword);
    }
    bool AcceptKeyword(const char* keyword)
    {
        if (!IsKeyword(keyword))
            return false;
        ++m_pos;
        return true;
    }
    void ExpectKeyword(const char* keyword)
    {
        if (!AcceptKeyword(keyword))
            Fail();
    }
    bool AcceptSymbol(char symbol)
    {
        if (Peek().kind != TokenKind::Symbol || Peek().text[0] != symbol)
            return false;
        ++m_pos;
        return true;
    }
    void ExpectSymbol(char symbol)
    {
        if (!AcceptSymbol(symbol))
            Fail();
    }
    // Keywords are not reserved: where the grammar wants a name, an unbracketed keyword is taken
    // as one, so "Desc DESC" is a valid sort on column Desc.
    std::string ExpectName()
    {
        if (Peek().kind != TokenKind::Name)
            Fail();
        return m_tokens[m_pos++].text;
    }
    bool PeekIsName() const { return Peek().kind == TokenKind::Name; }

    // [-|+] digits, within 64 bits.
    int64_t ExpectInteger()
    {
        // The sign is a token of its own, so "- 5" is read as -5. A plus is consumed and dropped
        // because from_chars does not accept it.
        bool negative = false;
        if (AcceptSymbol('-'))
            negative = true;
        else
            AcceptSymbol('+');
        if (Peek().kind != TokenKind::Integer)
            Fail();
        // The minus is joined to the digits before conversion, since 9223372036854775808 alone
        // overflows while -9223372036854775808 fits. An out-of-range number ends in Fail.
        std::string digits = (negative ? "-" : "") + Peek().text;
        int64_t value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size())
            Fail();
        ++m_pos;
        return value;
    }
    // A sign alone is enough for a yes; ExpectInteger then insists on the digits.
    bool PeekIsNumber() const
    {
        const Token& t = Peek();
        return t.kind == TokenKind::Integer || (t.kind == TokenKind::Symbol && (t.text[0] == '-' || t.text[0] == '+'));
    }

    void ExpectEnd()
    {
        if (!AtEnd())
            Fail();
    }

    // type [(n)]
    void ParseType(ColumnSpec& column)
    {
        if (Peek().kind != TokenKind::Name || Peek().bracketed)
            Fail();
        const TypeName* found = nullptr;
        for (const TypeName& entry : kTypeNames)
            if (EqualsKeyword(Peek().text, entry.name))
                found = &entry;
        // An unknown type has its own error number, whatever code the parser was built with.
        if (!found)
            AfxThrowDaoException(AFX_DAO_ERROR_INVALID_FIELD_TYPE, m_source, Peek().text.c_str());
        ++m_pos;
        column.type = found->type;
        // Text without a length gets 255, the largest size accepted below; the other types carry 0
        // and may not have a length. TEXT(50) gives 50, while TEXT(0), TEXT(256) and LONG(4) fail.
        column.size = found->type == dbText ? 255 : 0;
        if (AcceptSymbol('(')) {
            if (found->type != dbText)
                Fail();
            int64_t size = ExpectInteger();
            if (size < 1 || size > 255)
                Fail();
            column.size = LONG(size);
            ExpectSymbol(')');
        }
    }

private:
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    const char* m_source;
    LONG m_errorCode;
};

ColumnSpec ParseColumnDefinition(Parser& p)
{
    ColumnSpec column;
    column.name = p.ExpectName();
    p.ParseType(column);
    // The clauses may come in any order. The loop ends at the first token that opens none of them,
    // and ParseCreateTable then demands ',' or ')' there. A CONSTRAINT name must be followed by
    // PRIMARY KEY.
    for (;;) {
        if (p.AcceptKeyword("NOT")) {
            p.ExpectKeyword("NULL");
            column.notNull = true;
        } else if (p.AcceptKeyword("CONSTRAINT")) {
            column.constraintName = p.ExpectName();
            p.ExpectKeyword("PRIMARY");
            p.ExpectKeyword("KEY");
            column.primaryKey = true;
        } else if (p.AcceptKeyword("PRIMARY")) {
            p.ExpectKeyword("KEY");
            column.primaryKey = true;
        } else {
            return column;
        }
    }
}

// The loop body runs before the comma test, so an empty column list fails in ExpectName.
CreateTableStatement ParseCreateTable(Parser& p)
{
    CreateTableStatement statement;
    statement.table = p.ExpectName();
    p.ExpectSymbol('(');
    do
        statement.columns.push_back(ParseColumnDefinition(p));
    while (p.AcceptSymbol(','));
    p.ExpectSymbol(')');
    return statement;
}

SqlStatement ParseAlterTable(Parser& p)
{
    std::string table = p.ExpectName();
    if (p.AcceptKeyword("ALTER")) {
        p.ExpectKeyword("COLUMN");
        // Only name, type and size of the column are filled; the key and null flags keep their
        // defaults because the grammar has no clause for them here.
        AlterColumnStatement statement;
        statement.table = table;
        statement.column.name = p.ExpectName();
        p.ParseType(statement.column);
        return statement;
    }
    p.ExpectKeyword("DROP");
    p.ExpectKeyword("CONSTRAINT");
    DropConstraintStatement statement;
    statement.table = table;
    statement.constraint = p.ExpectName();
    return statement;
}

UpdateStatement ParseUpdate(Parser& p)
{
    UpdateStatement statement;
    statement.table = p.ExpectName();
    p.ExpectKeyword("SET");
    statement.column = p.ExpectName();
    p.ExpectSymbol('=');
    // Exactly one of the two is set. "SET A = 0" stores an engaged value of 0, and "SET A = B"
    // leaves value empty and names B, so test value for presence, not for zero.
    if (p.PeekIsNumber())
        statement.value = p.ExpectInteger();
    else
        statement.sourceColumn = p.ExpectName();
    return statement;
}

// Declared ahead because the two functions call each other: an IN test holds a selection, which
// holds tests again.
RowSelection ParseRows(Parser& p, bool selectsColumn);

RowTest ParseRowTest(Parser& p)
{
    RowTest test;
    test.column = p.ExpectName();
    if (p.AcceptSymbol('=')) {
        test.value = p.ExpectInteger();
        return test;
    }
    // The tokenizer yields '<' and '>' separately, so <> is matched as two symbols. '<' alone is
    // refused.
    if (p.AcceptSymbol('<')) {
        p.ExpectSymbol('>');
        test.kind = RowTest::Kind::NotEqual;
        test.value = p.ExpectInteger();
        return test;
    }
    test.kind = p.AcceptKeyword("NOT") ? RowTest::Kind::NotIn : RowTest::Kind::In;
    p.ExpectKeyword("IN");
    p.ExpectSymbol('(');
    p.ExpectKeyword("SELECT");
    // Held by pointer because RowSelection contains RowTest, which therefore cannot contain a
    // RowSelection by value. Copies of a test share the same constant selection.
    test.select = std::make_shared<const RowSelection>(ParseRows(p, true));
    p.ExpectSymbol(')');
    return test;
}

// [column] FROM table WHERE test [AND test ...]
RowSelection ParseRows(Parser& p, bool selectsColumn)
{
    RowSelection rows;
    if (selectsColumn)
        rows.column = p.ExpectName();
    p.ExpectKeyword("FROM");
    rows.table = p.ExpectName();
    // WHERE is mandatory, so a DELETE without a condition is refused rather than read as all rows.
    p.ExpectKeyword("WHERE");
    do
        rows.where.push_back(ParseRowTest(p));
    while (p.AcceptKeyword("AND"));
    return rows;
}

} // namespace

// Empty or blank text gives an empty filter, not an error. "A = 1 OR B = -2" gives the terms {A,
// 1} and {B, -2}.
Filter ParseFilter(std::string_view text, const char* source)
{
    Parser p(text, source, AFX_DAO_ERROR_SYNTAX);
    Filter filter;
    if (p.AtEnd())
        return filter;
    do {
        FilterTerm term;
        term.column = p.ExpectName();
        p.ExpectSymbol('=');
        term.value = p.ExpectInteger();
        filter.push_back(std::move(term));
    } while (p.AcceptKeyword("OR"));
    p.ExpectEnd();
    return filter;
}

// "Name DESC, Id" gives {Name, descending} and {Id, ascending}, most significant key first. Blank
// text gives an empty sort; a trailing comma fails.
Sort ParseSort(std::string_view text, const char* source)
{
    Parser p(text, source, AFX_DAO_ERROR_SYNTAX);
    Sort sort;
    if (p.AtEnd())
        return sort;
    do {
        SortKey key;
        key.column = p.ExpectName();
        if (p.AcceptKeyword("DESC"))
            key.descending = true;
        else
            p.AcceptKeyword("ASC");
        sort.push_back(std::move(key));
    } while (p.AcceptSymbol(','));
    p.ExpectEnd();
    return sort;
}

// The first keyword picks the rule. Empty text matches none and so gets the same error as an
// unsupported statement.
SqlStatement ParseStatement(std::string_view text, const char* source)
{
    Parser p(text, source, AFX_DAO_ERROR_SYNTAX);
    SqlStatement statement;
    if (p.AcceptKeyword("CREATE")) {
        p.ExpectKeyword("TABLE");
        statement = ParseCreateTable(p);
    } else if (p.AcceptKeyword("ALTER")) {
        p.ExpectKeyword("TABLE");
        statement = ParseAlterTable(p);
    } else if (p.AcceptKeyword("UPDATE")) {
        statement = ParseUpdate(p);
    } else if (p.AcceptKeyword("DELETE")) {
        statement = DeleteStatement{ParseRows(p, false)};
    } else {
        AfxThrowDaoException(AFX_DAO_ERROR_INVALID_SQL, source);
    }
    // One closing semicolon is allowed, and nothing may follow it, so a text holds a single
    // statement.
    p.AcceptSymbol(';');
    p.ExpectEnd();
    return statement;
}

std::string ParseTableReference(std::string_view text, const char* source)
{
    // Fail reports AFX_DAO_ERROR_INVALID_SQL here. "SELECT * FROM T" is refused too: SELECT passes
    // as the name, then ExpectEnd stops at the star.
    Parser p(text, source, AFX_DAO_ERROR_INVALID_SQL);
    std::string table = p.ExpectName();
    p.ExpectEnd();
    return table;
}

} // namespace korvalin::dao
