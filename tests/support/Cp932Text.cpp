/*
 * Converts text to CP932 bytes through iconv in one call, and throws when the converter is lacking
 * or reports an error.
 */
#include "support/Cp932Text.h"

#include <iconv.h>
#include <stdexcept>

namespace Cp932Text {

QByteArray encode(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("no CP932 in iconv");
    // Room enough for any text: three kana are 9 bytes in UTF-8, giving 34 here, and need 6.
    QByteArray out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = static_cast<size_t>(utf8.size());
    char* o = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // Checked after iconv_close, so the throw leaks no descriptor.
    if (rc == static_cast<size_t>(-1))
        throw std::runtime_error("text not in CP932");
    out.resize(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

} // namespace Cp932Text
