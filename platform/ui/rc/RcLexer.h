// Tokens of a resource script after preprocessing. The preprocessor knows
// the directives a resource script and its resource header use: #include
// (resolved among the given sources by file name; system headers such as
// "afxres.h" are skipped), #define of numeric values, #undef, #if/#ifdef/
// #ifndef/#elif/#else/#endif and #pragma (ignored). Strings come unescaped:
// "\n", "\t", "\r", "\\", "\"", "\xhh" and a doubled quote "".
#pragma once

#include "platform/ui/rc/ResourceScript.h"

#include <map>
#include <string>
#include <vector>

struct RcToken {
    enum Kind { Identifier, Number, String, Punct, End };
    Kind kind = End;
    std::string text; // identifier, unescaped string, or the punctuation character
    long long number = 0;
    int line = 0;
};

class RcLexer {
public:
    RcLexer(const std::vector<ResourceSource>& sources, std::map<std::string, long long>& symbols);

    // Tokens of sources[0]; FALSE with error set on a bad directive or token.
    bool Run(std::vector<RcToken>& tokens, std::string& error);

private:
    bool Process(const ResourceSource& source, std::vector<RcToken>* tokens, int depth, std::string& error);
    bool Directive(const std::string& file, int line, const std::string& text, int depth, std::string& error);
    bool Evaluate(const std::string& text, long long& value) const;
    const ResourceSource* FindSource(const std::string& name) const;
    bool Active() const;

    struct Condition {
        bool active;      // this branch is being read
        bool taken;       // some branch of the group was active
        bool outerActive; // the enclosing group was active
        int line;         // of the #if, for the error of a missing #endif
    };

    const std::vector<ResourceSource>& m_sources;
    std::map<std::string, long long>& m_symbols;
    std::vector<Condition> m_conditions;
};

// Reads tokens of text (no directives); used by the lexer and for #define values.
bool AfxRcTokenize(const std::string& text, int firstLine, std::vector<RcToken>& tokens, std::string& error);
