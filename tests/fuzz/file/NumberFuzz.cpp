// libFuzzer target: the number reader of file cells, header values and the update check's
// version text. The first byte is the decimal character, the rest the text. Checks that any
// text, of any length, gives a finite number or a refusal, that an accepted text means what
// the C library reads from it, and that the number texts the program writes read back.

#include "FileFuzzing.h"
#include "core/Formats.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The text in the form strtod reads: blanks around it and a leading '+' dropped, the
// decimal character as '.'.
std::string cLibraryForm(std::string_view text, char decimal) {
    std::string out;
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string_view::npos)
        return out;
    text = text.substr(begin, end - begin + 1);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    bool inMantissa = true;
    for (char c : text) {
        if (c == 'e' || c == 'E')
            inMantissa = false;
        out.push_back(inMantissa && c == decimal ? '.' : c);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const char decimal = static_cast<char>(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    double value = 0;
    const bool ok = TryParseNumber(text, decimal, value);
    bool thrown = false;
    try {
        Require(ParseNumber(text, decimal) == value || std::isnan(value),
                "ParseNumber gives what TryParseNumber gives");
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    Require(thrown == !ok, "ParseNumber refuses exactly what TryParseNumber refuses");
    if (!ok)
        return 0;
    Require(std::isfinite(value), "an accepted number is finite");

    // With '.' or ',' as the decimal character the C library is the reference.
    if (decimal == '.' || decimal == ',') {
        const std::string c = cLibraryForm(text, decimal);
        errno = 0;
        char* end = nullptr;
        const double reference = std::strtod(c.c_str(), &end);
        Require(end == c.c_str() + c.size(), "the C library reads the whole accepted text");
        // Below the smallest normal double both may round, and a value that rounds to
        // nothing reads as zero.
        const bool tiny = errno == ERANGE && std::fabs(reference) < DBL_MIN;
        Require(value == reference || (tiny && value == 0), "the value is the C library's");
    }

    // The texts the program writes for a number read back as the number they show.
    const QChar d = QChar::fromLatin1(decimal);
    if (decimal != 'e' && decimal != 'E' && decimal != '-' && decimal != '+' &&
        !(decimal >= '0' && decimal <= '9')) {
        const QByteArray shortest = FormatShortest(value, d).toLatin1();
        double again = 0;
        Require(
            TryParseNumber(std::string_view(shortest.constData(), shortest.size()), decimal, again),
            "the shortest text reads back");
        Require(FormatShortest(again, d) == FormatShortest(value, d),
                "the shortest text reads back as the same number");
    }
    FormatResult(value, d);
    FormatGeneral(value, 8, d);
    return 0;
}
