// The invoke XML reader and writer of the Flash control. Whatever the text, the reader returns or throws
// orlune::Error, and what it returns stays in proportion to the text; every value it reads is written
// back as XML that reads as the same value. Any text written as a string value gives well-formed XML
// that reads back as that text, with the characters XML cannot carry as U+FFFD.
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include "core/platform/errors.h"
#include "frontends/qt/flash/external_call.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace orlune;
using namespace orlune::qt;

QString Wrapped(const QString& values) { return "<invoke name=\"f\"><arguments>" + values + "</arguments></invoke>"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return -1;
    const QString xml = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const InvokeRequest request = ParseInvoke(xml);
        FUZZ_CHECK(!request.name.isEmpty());
        QString rendered;
        for (const QJsonValue& value : request.args) rendered += RenderInvokeValue(value);
        // Bounded output: each character read gives a bounded number written (holes of an array
        // included, which the reader bounds by the text's length).
        FUZZ_CHECK(rendered.size() <= 64 * xml.size() + 64);
        const InvokeRequest again = ParseInvoke(Wrapped(rendered));
        FUZZ_CHECK(again.args == request.args);
    } catch (const orlune::Error&) {
        // A malformed request: refused with an error, as it must be.
    }

    // The bytes as one string value.
    QString text;
    for (std::size_t i = 0; i + 1 < size; i += 2) text += QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    const QJsonArray tagged{QStringLiteral("s"), text};
    const QString written = RenderInvokeValue(tagged);
    const InvokeRequest read = ParseInvoke(Wrapped(written));
    FUZZ_CHECK(read.args.size() == 1);
    QString expected;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            expected += text.at(i);
            expected += text.at(++i);
        } else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF ||
                   QChar::isSurrogate(c)) {
            expected += QChar(0xFFFD);
        } else {
            expected += QChar(c);
        }
    }
    FUZZ_CHECK(read.args.at(0).toArray().at(1).toString() == expected);
    return 0;
}
