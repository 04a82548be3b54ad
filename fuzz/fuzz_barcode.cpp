// libFuzzer target: the customer barcode and the vertical address on any
// text. The 住所表示番号 holds only digits, capitals and single hyphens between
// them; the codes always number 21 with a valid check digit, the bars 67.

#include "print/CustomerBarcode.h"
#include "print/VerticalAddress.h"

#include "TextInputs.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool isLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

void check(const QString& text) {
    const QString number = CustomerBarcode::addressNumber(text);
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number[i];
        const bool digit = c >= u'0' && c <= u'9';
        if (!digit && !isLetter(c) && c != u'-')
            std::abort();
        if (c == u'-' && (i == 0 || i + 1 == number.size() || number[i + 1] == u'-' ||
                          isLetter(number[i - 1]) || isLetter(number[i + 1])))
            std::abort();
    }
    const std::vector<int> codes = CustomerBarcode::codes(u"6040983", number);
    int sum = 0;
    for (int c : codes) {
        if (c < 0 || c > CustomerBarcode::cc4 + 4)
            std::abort();
        sum += c;
    }
    if (codes.size() != size_t(CustomerBarcode::codeCount) || sum % 19 != 0)
        std::abort();
    if (CustomerBarcode::bars(codes).size() != CustomerBarcode::barCount)
        std::abort();
    for (const auto numbers : {VerticalNumbers::Kanji, VerticalNumbers::Across})
        for (const TextSpan& span : verticalAddress(text, text.size() / 2, numbers,
                                                    VerticalHyphen::Bar))
            if (span.across && span.text.size() > 2)
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkAsTexts(data, size, check);
    return 0;
}
