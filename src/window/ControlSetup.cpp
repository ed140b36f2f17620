#include "window/ControlSetup.h"

#include "window/ColourConversion.h"
#include "window/InputBox.h"
#include "window/Shape.h"
#include "window/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

namespace ringolo::window {
namespace {

const QColor red(0xFF, 0x00, 0x00);

} // namespace

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// MS Sans Serif, the face the layout was drawn for, is not on this platform; the description's
// substitute takes its place. It is asked for by name: asking for the missing face and
// substituting makes Qt search fallback families for every font, a tenth of the start-up.
const QFont& baseFont()
{
    static const QFont font = [] {
        const controls::Window& window = controls::mainWindow();
        QFont f(fromUtf8(window.substitute.face));
        f.setPointSizeF(window.defaultFont.pointSize * window.substitute.scale);
        // Message boxes share the face, and the system's default face is never loaded.
        QApplication::setFont(f);
        return f;
    }();
    return font;
}

QFont styledFont(const controls::Font& font)
{
    QFont f = baseFont();
    f.setPointSizeF(font.pointSize * controls::mainWindow().substitute.scale);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

// The palette's own colours are window text for labels and text for boxes, so a row that is not
// refused stays readable on a dark palette.
void markRow(QWidget& widget, bool refused)
{
    if (!refused) {
        widget.setPalette(QPalette()); // drops the red: the inherited palette shows again
        return;
    }
    QPalette p = widget.palette();
    p.setColor(QPalette::WindowText, red); // labels
    p.setColor(QPalette::Text, red);       // text boxes
    widget.setPalette(p);
}

void setUpLabel(QLabel& label, const controls::Control& c)
{
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setAutoFillBackground(true); // opaque, on the dialog background
    label.setText(fromUtf8(c.caption));
    label.setGeometry(twipsRect(c.box));
    if (c.ownSize)
        label.adjustSize();
    else
        label.setWordWrap(true);
}

void setUpShape(Shape& shape, const controls::Control& c, const QColor& windowText)
{
    shape.setGeometry(twipsRect(c.box));
    shape.setFillColour(toQColor(c.fill));
    switch (c.border) {
    case controls::Border::None: break;
    case controls::Border::Fill: shape.setBorder(toQColor(c.fill)); break;
    case controls::Border::WindowText: shape.setBorder(windowText); break;
    }
    if (!c.visible)
        shape.hide();
}

void setUpBox(InputBox& box, const controls::Control& c, const QString& initialText)
{
    box.setGeometry(twipsRect(c.box));
    box.setTypedLimit(c.typedLimit);
    box.setAccepts(c.accepts);
    box.setProgramText(initialText);
    if (c.readOnly) {
        box.setReadOnly(true);
        box.setFocusPolicy(Qt::ClickFocus);
    }
}

void setCaption(QLabel& label, const QString& caption)
{
    label.setText(caption);
    if (!label.wordWrap()) // labels of their own size follow their caption
        label.adjustSize();
}

} // namespace ringolo::window
