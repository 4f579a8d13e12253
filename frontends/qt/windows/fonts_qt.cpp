/*
 * Maps the Windows font names the layouts use onto Linux families through Qt's process-wide
 * substitution table. It also builds layout fonts whose family list ends with a Korean CJK font,
 * so Hangul text has glyphs.
 */
#include "frontends/qt/windows/fonts_qt.h"

#include <QStringList>

namespace orlune::qt {
namespace {
const QString kKoreanFallback = QStringLiteral("Noto Sans CJK KR");
}  // namespace

void InstallFontSubstitutes() {
    // A function-local flag: calls after the first return at once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), kKoreanFallback};
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                            QStringLiteral("Noto Serif CJK KR")};
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), kKoreanFallback});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), serif);
    QFont::insertSubstitutions(QStringLiteral("굴림"), {kKoreanFallback, QStringLiteral("NanumGothic")});
    QFont::insertSubstitutions(QStringLiteral("Gulim"), {kKoreanFallback, QStringLiteral("NanumGothic")});
}

QFont LayoutFont(const QString& family, int pixelHeight, bool bold, bool italic) {
    QFont font;
    // An empty family gives the Korean fallback alone. For example, "Tahoma" gives [Tahoma, Noto
    // Sans CJK KR], and Tahoma is then subject to its own substitutes.
    font.setFamilies(family.isEmpty() ? QStringList{kKoreanFallback} : QStringList{family, kKoreanFallback});
    // A height of zero or less keeps the default font size.
    if (pixelHeight > 0) font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont MessageFont() { return LayoutFont(QStringLiteral("굴림"), 13); }

}  // namespace orlune::qt
