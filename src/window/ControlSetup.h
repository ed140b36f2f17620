#pragma once

#include "controls/WindowDescription.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string_view>

class QLabel;
class QWidget;

// How a control of the description becomes a Qt widget: the window's controls and its panel's
// are set up by the same steps.
namespace ringolo::window {

class InputBox;
class Shape;

QString fromUtf8(std::string_view text);

// The face every control starts with: the description's substitute, set for the whole
// application the first time it is asked for.
const QFont& baseFont();
QFont styledFont(const controls::Font& font);

// A refused row is red; any other has the palette's own text colours.
void markRow(QWidget& widget, bool refused);

void setUpLabel(QLabel& label, const controls::Control& c);
void setUpShape(Shape& shape, const controls::Control& c, const QColor& windowText);
// A read-only box is selectable and copyable, but not on the Tab path.
void setUpBox(InputBox& box, const controls::Control& c, const QString& initialText);

// A label's new caption; a label of its own size follows it.
void setCaption(QLabel& label, const QString& caption);

} // namespace ringolo::window
