/*
 * Checks the conversion between QString and the single-byte code page, and which typed or pasted
 * texts TakeFunctionText accepts. Each TypedCase row passes a text and a cursor position, both
 * edited in place, and the edited values are compared only when the text is taken.
 */
#include <gtest/gtest.h>

#include <QString>
#include <cctype>
#include <string>

#include "windows/rules/code_page.h"

namespace {

TEST(CodePage, LithuanianLettersRoundTripThroughTheirBytes) {
    const QString letters = QStringLiteral("ąčęėįšųūžĄČĘĖĮŠŲŪŽ");
    const std::string bytes = code_page::Encode(letters);
    // Hex escapes spell out one byte per letter, so the expected bytes do not depend on the
    // encoding of the source.
    EXPECT_EQ(bytes, "\xE0\xE8\xE6\xEB\xE1\xF0\xF8\xFB\xFE\xC0\xC8\xC6\xCB\xC1\xD0\xD8\xDB\xDE");
    EXPECT_EQ(code_page::Decode(bytes), letters);
    EXPECT_EQ(code_page::Decode("sin(x)"), QStringLiteral("sin(x)"));
}

TEST(CodePage, BytesWithoutACharacterStillDecodeToSomething) {
    // 0x81 has no character in the code page; the bytes stay the truth, the text only shows them.
    EXPECT_EQ(code_page::Decode(std::string("\x81x", 2)).size(), 2);
}

struct TypedCase {
    const char* what;
    QString input;
    int pos;
    // False means refusal; the row's result and resultPos are then unused.
    bool taken;
    QString result;  // the text when taken
    int resultPos;
};

class FunctionTextTyping : public testing::TestWithParam<TypedCase> {};

TEST_P(FunctionTextTyping, TakesOnlyWhatAFunctionTextMayHold) {
    const TypedCase& c = GetParam();
    // Copies, because the call changes both arguments and the parameter is const.
    QString input = c.input;
    int pos = c.pos;
    EXPECT_EQ(code_page::TakeFunctionText(input, pos), c.taken);
    if (c.taken) {
        EXPECT_EQ(input, c.result);
        EXPECT_EQ(pos, c.resultPos);
    }
}

// What lies between the first break and the cursor is cut: in "x+1\r\n2*x" with the cursor at 6,
// positions 3 to 5 go, leaving "x+1*x" with the cursor at 3. With the break after the cursor, the
// rest is dropped and the cursor stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionTextTyping,
    testing::Values(
        TypedCase{"plain", QStringLiteral("sin(x)"), 6, true, QStringLiteral("sin(x)"), 6},
        TypedCase{"Lithuanian", QStringLiteral("ą+x"), 3, true, QStringLiteral("ą+x"), 3},
        TypedCase{"not in the code page", QStringLiteral("sin(x)中"), 7, false, {}, 0},
        TypedCase{"a tab", QStringLiteral("x\t1"), 3, false, {}, 0},
        TypedCase{"a zero",
                  QString(QStringLiteral("x") + QChar(0) + QStringLiteral("1")),
                  3,
                  false,
                  {},
                  0},
        // A paste "1\n2" into "x+|" at the cursor after it: the insertion is cut at the break.
        TypedCase{"pasted lines before the cursor", QStringLiteral("x+1\n2"), 5, true,
                  QStringLiteral("x+1"), 3},
        TypedCase{"pasted lines, text after the cursor", QStringLiteral("x+1\r\n2*x"), 6, true,
                  QStringLiteral("x+1*x"), 3},
        TypedCase{"a line separator",
                  QString(QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("b")), 3,
                  true, QStringLiteral("a"), 1},
        TypedCase{"a break after the cursor", QStringLiteral("ab\ncd"), 1, true,
                  QStringLiteral("ab"), 1}),
    [](const testing::TestParamInfo<TypedCase>& info) {
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite, so two descriptions must not become equal once their other characters turn into
        // underscores.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
