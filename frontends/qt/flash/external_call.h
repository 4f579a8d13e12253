// The ExternalInterface invoke format between the host and a movie, translated to and from the tagged JSON
// values that the Flash page exchanges with Ruffle. Pure functions, any thread.
//
// A tagged value is a JSON array whose first item names the type:
//   ["s", text]  ["n", "1.5"] (number as text: "NaN", "Infinity", "-Infinity" allowed)  ["b", true|false]
//   ["null"]  ["undefined"]  ["a", [value, ...]]  ["o", [[key, value], ...]]
#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

namespace orlune::qt {

struct InvokeRequest {
    QString name;
    QJsonArray args;  // tagged values, in order
};

// Reads <invoke name="..."><arguments>...</arguments></invoke> with any other attributes on invoke.
// Value elements: string, number, true, false, null, undefined, array and object (their items as
// <property id="...">). Throws orlune::Error when the text is not well-formed or not of that shape.
InvokeRequest ParseInvoke(const QString& xml);

// The invoke-format XML of one tagged value, e.g. <string>a&amp;b</string>, <number>2.5</number>, <true/>.
// Throws orlune::Error when the value is not a tagged value.
QString RenderInvokeValue(const QJsonValue& tagged);

}  // namespace orlune::qt
