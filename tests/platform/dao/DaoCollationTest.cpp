/*
 * Checks a comparison that folds case, accents and umlauts to the base letter and ß to ss. So ü
 * counts as u, not ue, which puts Müller after Mueller.
 */
#include "platform/dao/DaoCollation.h"

#include <gtest/gtest.h>

using korvalin::dao::GermanCompare;

TEST(DaoCollationTest, GermanOrderFoldsCaseUmlautsAndSharpS)
{
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"apfel", "Apfel", 0},  {"Äpfel", "apfel", 0}, {"Öl", "ol", 0},        {"Übung", "ubung", 0},
        {"Maße", "Masse", 0},   {"Straße", "Strasse", 0}, {"Bär", "Bart", -1}, {"Zebra", "äpfel", 1},
        {"Ofen", "Öl", -1},     {"Müller", "Mueller", 1}, {"abc", "abcd", -1}, {"", "a", -1},
        {"Café", "Cafe", 0},    {"a1", "a10", -1},     {"ß", "st", -1},       {"Ä", "B", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GermanCompare(c.a, c.b), c.order) << c.a << " / " << c.b;
        // Swapped arguments must give the opposite sign, or sorting would be inconsistent.
        EXPECT_EQ(GermanCompare(c.b, c.a), -c.order) << c.b << " / " << c.a;
    }
}
