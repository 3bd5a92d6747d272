// The code page of function texts and what the function box takes.
#include "windows/rules/code_page.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace code_page {

namespace {

// Converts function texts to and from the bytes of one code page and screens input with the same
// encoder, so a text that TakeFunctionText accepts is one that Encode writes without replacing a
// character.
constexpr const char* kCodePage = "windows-1257";

bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

QString Decode(std::string_view bytes) {
    QStringDecoder decoder(kCodePage);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string Encode(const QString& text) {
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

bool TakeFunctionText(QString& input, int& pos) {
    for (qsizetype at = 0; at < input.size(); ++at) {
        if (!IsLineBreak(input[at])) continue;
        if (pos > at) {
            // A break before the cursor: "a\nbXY" with pos 3 loses two characters, giving "aXY"
            // and pos 1.
            input.remove(at, pos - at);
            pos = static_cast<int>(at);
        } else {
            input.truncate(at);
        }
        // Looks at the same index again, since the removal moved an unread character there.
        --at;
    }
    for (const QChar c : input) {
        if (c.category() == QChar::Other_Control) return false;
    }
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder.encode(input);
    return !encoder.hasError();
}

}  // namespace code_page
