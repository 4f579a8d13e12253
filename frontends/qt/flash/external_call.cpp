/*
 * Converts ExternalInterface invoke XML into tagged JSON values and back. Reader drives one
 * QXmlStreamReader over the whole text. Read checks the invoke root, NextChild steps through child
 * elements, and ReadValue dispatches on the element name, recursing through ReadArray and
 * ReadObject via ReadProperty, each step advancing the same shared stream. Malformed input at any
 * point ends in Fail, which throws orlune::Error. Render walks a tagged value the other way and
 * writes XML through Escaped.
 */
#include "frontends/qt/flash/external_call.h"

#include <QLocale>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

#include "core/platform/errors.h"

namespace orlune::qt {
namespace {

// These limits keep recursion and allocation bounded: nesting deeper than 32 levels fails in
// either direction, and no array index may reach 65536.
constexpr int kMaxDepth = 32;
constexpr qsizetype kMaxArrayLength = 65536;

[[noreturn]] void Fail(const QString& what) {
    throw orlune::Error(("malformed invoke request: " + what).toStdString());
}

QJsonArray Tagged(const char* type) { return QJsonArray{QString::fromLatin1(type)}; }

QJsonArray Tagged(const char* type, const QJsonValue& value) { return QJsonArray{QString::fromLatin1(type), value}; }

class Reader {
public:
    // The hole budget starts at the request's length in UTF-16 units, so a request of 200
    // characters can add at most 200 undefined items across all its arrays.
    explicit Reader(const QString& xml) : xml_(xml), holesLeft_(xml.size()) {}

    InvokeRequest Read() {
        if (!NextChild()) Fail(QStringLiteral("no root element"));
        if (xml_.name() != u"invoke") Fail("the root element is <" + xml_.name().toString() + ">, not <invoke>");
        InvokeRequest request;
        request.name = xml_.attributes().value(QLatin1String("name")).toString();
        if (request.name.isEmpty()) Fail(QStringLiteral("<invoke> has no name"));
        bool sawArguments = false;
        // Only one <arguments> may follow, and each of its child elements becomes one argument,
        // read at depth 1.
        while (NextChild()) {
            if (xml_.name() != u"arguments" || sawArguments)
                Fail("unexpected <" + xml_.name().toString() + "> in <invoke>");
            sawArguments = true;
            while (NextChild()) request.args.append(ReadValue(1));
        }
        while (!xml_.atEnd()) {
            xml_.readNext();
            CheckToken();
        }
        if (xml_.hasError()) Fail(xml_.errorString());
        return request;
    }

private:
    // Moves to the next child element of the current one; false at the current element's end.
    bool NextChild() {
        // Whitespace text is skipped, and comments or processing instructions go through
        // CheckToken. Reaching the end of the text while still inside an element fails.
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::StartElement:
                    return true;
                case QXmlStreamReader::EndElement:
                    return false;
                case QXmlStreamReader::Characters:
                    if (!xml_.isWhitespace()) Fail("unexpected text \"" + xml_.text().toString().left(40) + "\"");
                    break;
                default:
                    CheckToken();
                    break;
            }
        }
        Fail(xml_.hasError() ? xml_.errorString() : QStringLiteral("unexpected end of text"));
    }

    void CheckToken() {
        // Refusing DTDs and entity references keeps declared entities from expanding inside the
        // request.
        if (xml_.tokenType() == QXmlStreamReader::DTD || xml_.tokenType() == QXmlStreamReader::EntityReference)
            Fail(QStringLiteral("document type declarations are not accepted"));
        if (xml_.hasError()) Fail(xml_.errorString());
    }

    QString ElementText() {
        // A child element inside string or number is an error. The reader is left on the element's
        // end tag, so the caller's next NextChild goes on with the following sibling.
        QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError()) Fail(xml_.errorString());
        return text;
    }

    QJsonValue ReadValue(int depth) {
        // Arguments start at depth 1 and each property adds one, so values may nest 32 levels.
        if (depth > kMaxDepth) Fail(QStringLiteral("values nested too deeply"));
        const QString element = xml_.name().toString();
        if (element == u"string") return Tagged("s", ElementText());
        if (element == u"number") return Tagged("n", NumberText(ElementText().trimmed()));
        if (element == u"true" || element == u"false" || element == u"null" || element == u"undefined") {
            // Text that is only whitespace is allowed; a child element fails inside ElementText.
            if (!ElementText().trimmed().isEmpty()) Fail("<" + element + "> must be empty");
            if (element == u"true" || element == u"false") return Tagged("b", element == u"true");
            return Tagged(element == u"null" ? "null" : "undefined");
        }
        if (element == u"array") return ReadArray(depth);
        if (element == u"object") return ReadObject(depth);
        Fail("unsupported value <" + element + ">");
    }

    // Reads <property id="...">value</property>; returns the id, value in value.
    QString ReadProperty(int depth, QJsonValue& value) {
        if (xml_.name() != u"property") Fail("unexpected <" + xml_.name().toString() + "> in a list of properties");
        if (!xml_.attributes().hasAttribute(QLatin1String("id"))) Fail(QStringLiteral("<property> has no id"));
        const QString id = xml_.attributes().value(QLatin1String("id")).toString();
        if (!NextChild()) Fail("property \"" + id + "\" has no value");
        value = ReadValue(depth + 1);
        // This NextChild must find the property's end tag; a second element would mean two values.
        if (NextChild()) Fail("property \"" + id + "\" has more than one value");
        return id;
    }

    // The items an array does not list are undefined. Those holes are bounded by the request's length
    // over the whole request, so that what is read stays in proportion to the text (a short text with
    // large indices would otherwise expand to millions of values).
    QJsonValue ReadArray(int depth) {
        QJsonArray items;
        while (NextChild()) {
            QJsonValue value;
            const QString id = ReadProperty(depth, value);
            bool ok = false;
            const qsizetype index = id.toLongLong(&ok);
            if (!ok || index < 0 || index >= kMaxArrayLength)
                Fail("array index \"" + id + "\" is not an index below 65536");
            // The listed item counts among the holes it opens. Example: on an empty array, id "3"
            // costs 4 from the budget, appends four undefined items and replaces the last with the
            // value. A later id "1" gives 1 + 1 - 4 = -2, costs nothing and overwrites item 1, so
            // a repeated id keeps its last value.
            const qsizetype holes = index + 1 - items.size();
            if (holes > holesLeft_) Fail("array index \"" + id + "\" leaves more holes than the request is long");
            if (holes > 0) holesLeft_ -= holes;
            while (items.size() <= index) items.append(Tagged("undefined"));
            items[index] = value;
        }
        return Tagged("a", items);
    }

    QJsonValue ReadObject(int depth) {
        QJsonArray members;
        while (NextChild()) {
            QJsonValue value;
            const QString key = ReadProperty(depth, value);
            members.append(QJsonArray{key, value});
        }
        return Tagged("o", members);
    }

    static QString NumberText(const QString& text) {
        // Other text is parsed in the C locale and must be finite ("1e999" fails). It is then
        // written back in its shortest form, so " 1.50 " arrives trimmed and becomes "1.5".
        if (text == u"NaN" || text == u"Infinity" || text == u"-Infinity") return text;
        bool ok = false;
        const double value = QLocale::c().toDouble(text, &ok);
        if (!ok || !std::isfinite(value)) Fail("\"" + text.left(40) + "\" is not a number");
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    }

    QXmlStreamReader xml_;
    qsizetype holesLeft_;  // undefined items that arrays may still add
};

// Text for element content and attribute values: markup characters as entities; tab, line feed and
// carriage return as character references (a parser would otherwise normalise them); every character
// XML 1.0 cannot carry at all (the other C0 controls, U+FFFE, U+FFFF, an unpaired surrogate) as U+FFFD,
// so that the result is always well-formed.
QString Escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A valid surrogate pair is copied whole before any other check, so only a lone surrogate
        // reaches the U+FFFD branch. Example: "a\tb<" becomes "a&#9;b&lt;".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += text.at(i);
            out += text.at(++i);
            continue;
        }
        const char* entity = c == u'&'    ? "&amp;"
                             : c == u'<'  ? "&lt;"
                             : c == u'>'  ? "&gt;"
                             : c == u'"'  ? "&quot;"
                             : c == u'\t' ? "&#9;"
                             : c == u'\n' ? "&#10;"
                             : c == u'\r' ? "&#13;"
                                          : nullptr;
        if (entity) {
            out += QLatin1String(entity);
            continue;
        }
        // Below 0x20, only controls other than tab, line feed and carriage return get here, since
        // those three were handled above.
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c)) {
            out += QChar(0xFFFD);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

// Each type is accepted only with its exact item count and item type; anything else, including a
// non-array or empty array, falls to the final throw. Example: ["n", "2.5"] gives
// <number>2.5</number>, while ["n", 2.5] is refused because the number is not a text.
void Render(const QJsonValue& tagged, QString& out, int depth) {
    // Depth starts at 0 for the top value and grows by one per array item or object member.
    if (depth > kMaxDepth) throw orlune::Error("invoke value nested too deeply");
    const QJsonArray value = tagged.toArray();
    const QString type = value.isEmpty() ? QString() : value.at(0).toString();
    if (type == u"s" && value.size() == 2 && value.at(1).isString()) {
        out += "<string>" + Escaped(value.at(1).toString()) + "</string>";
    } else if (type == u"n" && value.size() == 2 && value.at(1).isString()) {
        out += "<number>" + Escaped(value.at(1).toString()) + "</number>";
    } else if (type == u"b" && value.size() == 2 && value.at(1).isBool()) {
        out += value.at(1).toBool() ? QStringLiteral("<true/>") : QStringLiteral("<false/>");
    } else if (type == u"null" && value.size() == 1) {
        out += QStringLiteral("<null/>");
    } else if (type == u"undefined" && value.size() == 1) {
        out += QStringLiteral("<undefined/>");
    } else if (type == u"a" && value.size() == 2 && value.at(1).isArray()) {
        out += QStringLiteral("<array>");
        const QJsonArray items = value.at(1).toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Items are written with ids 0 to n-1, so the undefined holes that ReadArray filled in
            // come back as explicit <undefined/> properties.
            out += "<property id=\"" + QString::number(i) + "\">";
            Render(items.at(i), out, depth + 1);
            out += QStringLiteral("</property>");
        }
        out += QStringLiteral("</array>");
    } else if (type == u"o" && value.size() == 2 && value.at(1).isArray()) {
        out += QStringLiteral("<object>");
        for (const QJsonValue& member : value.at(1).toArray()) {
            const QJsonArray pair = member.toArray();
            if (pair.size() != 2 || !pair.at(0).isString())
                throw orlune::Error("invoke value: malformed object member");
            // Keys go through Escaped because they sit inside a double-quoted attribute.
            out += "<property id=\"" + Escaped(pair.at(0).toString()) + "\">";
            Render(pair.at(1), out, depth + 1);
            out += QStringLiteral("</property>");
        }
        out += QStringLiteral("</object>");
    } else {
        throw orlune::Error("invoke value: not a tagged value");
    }
}

}  // namespace

// A fresh Reader per call gives each request its own stream and its own hole budget.
InvokeRequest ParseInvoke(const QString& xml) { return Reader(xml).Read(); }

QString RenderInvokeValue(const QJsonValue& tagged) {
    QString out;
    Render(tagged, out, 0);
    return out;
}

}  // namespace orlune::qt
