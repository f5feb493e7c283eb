// File names as bytes: every name turns back into the bytes it came from.

#include "measurement/FileNames.h"

#include <gtest/gtest.h>

namespace {

// Each byte string goes through FileNameFromNative and back through NativeFileName and must come
// out unchanged. Names that are valid UTF-8 must also equal the plain UTF-8 reading. No name may
// hold the replacement character, since that would lose bytes.
TEST(FileNames, EveryNameTurnsBackIntoItsBytes) {
    const struct {
        const char* name;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"ASCII", "/tmp/a b.csv", true},
        {"UTF-8", "/tmp/caf\xc3\xa9 \xf0\x9f\x93\x88.csv", true},
        {"Latin-1", "/tmp/caf\xe9.csv", false},
        {"overlong slash", "/tmp/x\xc0\xaf.csv", false},
        {"encoded surrogate", "/tmp/\xed\xa0\x80.csv", false},
        {"cut sequence at the end", "/tmp/x\xe2\x82", false},
        {"beyond U+10FFFF", "/tmp/\xf4\x90\x80\x80", false},
        {"every high byte alone", QByteArray("\x80\x9f\xa0\xbf\xc1\xf5\xff"), false},
    };
    for (const auto& c : cases) {
        const QString name = FileNameFromNative(c.bytes);
        EXPECT_EQ(NativeFileName(name), c.bytes) << c.name;
        if (c.utf8) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes)) << c.name;
        }
        EXPECT_EQ(name.contains(QChar::ReplacementCharacter), false) << c.name;
    }
    // DisplayFileName shows a byte that is not UTF-8, and a line feed, as backslash-x escapes with
    // two lowercase hex digits.
    EXPECT_EQ(DisplayFileName(FileNameFromNative("/tmp/caf\xe9\n.csv")),
              QStringLiteral("/tmp/caf\\xe9\\x0a.csv"));
}

} // namespace
