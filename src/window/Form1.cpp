#include "window/Form1.h"

#include "calc/Calculation.h"
#include "calc/NumberText.h"
#include "colour/Palette.h"
#include "colour/RingColours.h"
#include "colour/Tolerance.h"
#include "window/ClickableLabelAccessible.h"
#include "window/ColourConversion.h"
#include "window/Modality.h"
#include "window/Twips.h"
#include "window/WindowIcon.h"

#include <QApplication>
#include <QAccessible>
#include <QFont>
#include <QMessageBox>

namespace ringolo::window {
namespace {

namespace palette = colour::palette;

const QString applicationTitle = QStringLiteral("Ringolo");
const QColor red(0xFF, 0x00, 0x00);

// MS Sans Serif, the face the layout was drawn for, is not on this platform; Liberation Sans
// takes its place. It is asked for by name: asking for the missing face and substituting makes
// Qt search fallback families for every font, a tenth of the start-up. It runs about a tenth
// wider, so it is set a tenth smaller to keep every caption on its line.
constexpr qreal substituteScale = 10.0 / 11.0;

const QFont& baseFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(8.25 * substituteScale);
        // Message boxes share the face, and the system's default face is never loaded.
        QApplication::setFont(f);
        return f;
    }();
    return font;
}

QFont styledFont(qreal pointSize, bool bold, bool italic = false)
{
    QFont f = baseFont();
    f.setPointSizeF(pointSize * substituteScale);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A refused row is red; any other row has the palette's own text colours (window text for
// labels, text for boxes), so it stays readable on a dark palette.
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

enum class Size { Fixed, Own };

void setUpLabel(QLabel& label, const char* name, const QRect& geometry, const QString& caption,
                const QFont& font, Size size)
{
    label.setObjectName(QLatin1String(name));
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setAutoFillBackground(true); // opaque, on the dialog background
    label.setFont(font);
    label.setText(caption);
    label.setGeometry(geometry);
    if (size == Size::Own)
        label.adjustSize();
    else
        label.setWordWrap(true);
}

void setUpBox(InputBox& box, const char* name, const QRect& geometry, const QString& text,
              bool readOnly)
{
    box.setObjectName(QLatin1String(name));
    box.setGeometry(geometry);
    box.setProgramText(text);
    if (readOnly) {
        box.setReadOnly(true);
        box.setFocusPolicy(Qt::ClickFocus); // selectable and copyable, but not on the Tab path
    }
}

} // namespace

Form1::Form1(const QLocale& locale, QWidget* parent)
    : QWidget(parent), defaultFont_(adoptDefaultFont(*this)), decimalSeparator_(locale.decimalPoint().toStdString()),
      Shape1(this, twipsRect(960, 4080, 1215, 375), toQColor(palette::resistorBody),
             toQColor(palette::resistorBody)),
      Shape2(this, twipsRect(1080, 4080, 135, 375), toQColor(palette::green),
             palette().color(QPalette::WindowText)),
      Shape3(this, twipsRect(1320, 4080, 135, 375), toQColor(palette::blue),
             palette().color(QPalette::WindowText)),
      Shape4(this, twipsRect(1560, 4080, 135, 375), toQColor(palette::brown),
             palette().color(QPalette::WindowText)),
      Shape5(this, twipsRect(1920, 4080, 135, 375), toQColor(colour::initialTolerance().ring),
             palette().color(QPalette::WindowText)),
      Label1(this), Label2(this), Label3(this), Label4(this), Label5(this),
      Line1(this, twipsPoint(480, 4800), twipsPoint(1080, 4440)),
      Line2(this, twipsPoint(1200, 4800), twipsPoint(1320, 4440)),
      Line3(this, twipsPoint(1920, 4800), twipsPoint(1680, 4440)),
      Line4(this, twipsPoint(2640, 4800), twipsPoint(2040, 4440)),
      Shape6(this, twipsRect(2160, 4200, 615, 135), toQColor(palette::leadWire)),
      Shape7(this, twipsRect(360, 4200, 615, 135), toQColor(palette::leadWire)),
      Label6(this), Label7(this), Label8(this), Label9(this), Label10(this), Label11(this),
      Label12(this), Label13(this), Label14(this), Label15(this), Label16(this), Label17(this),
      Label18(this), Label19(this), Label20(this), Label21(this),
      Shape8(this, twipsRect(1630, 4090, 45, 365), toQColor(palette::black)),
      Shape9(this, twipsRect(2000, 4090, 45, 360), toQColor(colour::initialTolerance().stripe)),
      Text1(this, 7), Text2(this, 7), Text3(this, 7), Text4(this, 8), Text5(this, 8),
      Text6(this, 8), Text7(this, 8), Command1(QStringLiteral("Bereken"), this),
      inputRows_{{{&Label6, &Label9, &Text1}, {&Label7, &Label10, &Text2}, {&Label8, &Label11, &Text3}}}
{
    setWindowTitle(QStringLiteral("Ringolo V1.1"));
    static const bool accessibleLabels = // once per process
        (QAccessible::installFactory(&ClickableLabelAccessible::create), true);
    (void)accessibleLabels;
    resize(pixels(5565), pixels(5295));

    const QFont bold = styledFont(8.25, true);
    const QFont& normal = defaultFont_;

    const char* shapeNames[] = {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5",
                                "Shape6", "Shape7", "Shape8", "Shape9"};
    Shape* shapes[] = {&Shape1, &Shape2, &Shape3, &Shape4, &Shape5,
                       &Shape6, &Shape7, &Shape8, &Shape9};
    for (std::size_t i = 0; i < std::size(shapes); ++i)
        shapes[i]->setObjectName(QLatin1String(shapeNames[i]));
    Shape8.hide();
    Line1.setObjectName(QStringLiteral("Line1"));
    Line2.setObjectName(QStringLiteral("Line2"));
    Line3.setObjectName(QStringLiteral("Line3"));
    Line4.setObjectName(QStringLiteral("Line4"));

    setUpLabel(Label1, "Label1", twipsRect(150, 120, 5325, 360),
               QStringLiteral("E12 voorschakel weerstand calculator"), styledFont(13.5, true),
               Size::Own);
    setUpLabel(Label2, "Label2", twipsRect(240, 4920, 570, 195), QStringLiteral("Ring 1"), bold,
               Size::Own);
    setUpLabel(Label3, "Label3", twipsRect(960, 4920, 570, 195), QStringLiteral("Ring 2"), bold,
               Size::Own);
    setUpLabel(Label4, "Label4", twipsRect(1680, 4920, 570, 195), QStringLiteral("Ring 3"), bold,
               Size::Own);
    setUpLabel(Label5, "Label5", twipsRect(2520, 4920, 1230, 195),
               fromUtf8(colour::initialTolerance().caption), bold, Size::Own);
    setUpLabel(Label6, "Label6", twipsRect(120, 1080, 2535, 375),
               QStringLiteral("Geef de gewenste LEDstroom:"), normal, Size::Fixed);
    setUpLabel(Label7, "Label7", twipsRect(120, 1440, 2655, 375),
               QStringLiteral("Geef de werkspanning van de LED:"), normal, Size::Fixed);
    setUpLabel(Label8, "Label8", twipsRect(120, 1800, 2535, 375),
               QStringLiteral("Geef de spanning van de voeding:"), normal, Size::Fixed);
    setUpLabel(Label9, "Label9", twipsRect(3600, 1080, 495, 255), QStringLiteral("mA"), bold,
               Size::Fixed);
    setUpLabel(Label10, "Label10", twipsRect(3600, 1440, 495, 255), QStringLiteral("Volt"), bold,
               Size::Fixed);
    setUpLabel(Label11, "Label11", twipsRect(3600, 1800, 495, 255), QStringLiteral("Volt"), bold,
               Size::Fixed);
    setUpLabel(Label12, "Label12", twipsRect(240, 480, 4485, 195),
               QStringLiteral("Voor LEDs en andere stroomgestuurde componenten"), bold, Size::Own);
    setUpLabel(Label13, "Label13", twipsRect(4440, 2280, 1095, 255), QStringLiteral("Ohm"), bold,
               Size::Fixed);
    setUpLabel(Label14, "Label14", twipsRect(120, 2280, 2535, 375),
               QStringLiteral("De exacte weerstand moet zijn:"), normal, Size::Fixed);
    setUpLabel(Label15, "Label15", twipsRect(4440, 2640, 1095, 255), QStringLiteral("Ohm"), bold,
               Size::Fixed);
    setUpLabel(Label16, "Label16", twipsRect(120, 2640, 3135, 375),
               QStringLiteral("De naar boven afgeronde E12 waarde is:"), normal, Size::Fixed);
    setUpLabel(Label17, "Label17", twipsRect(4440, 3000, 495, 255), QStringLiteral("mA"), bold,
               Size::Fixed);
    setUpLabel(Label18, "Label18", twipsRect(120, 3000, 3135, 375),
               QStringLiteral("De stroom bij die E12 weerstand bedraagt:"), normal, Size::Fixed);
    setUpLabel(Label19, "Label19", twipsRect(4200, 4680, 1455, 615),
               QStringLiteral("Korvanti maakt het"), styledFont(12, true, true), Size::Fixed);
    setUpLabel(Label20, "Label20", twipsRect(120, 3360, 3135, 375),
               QStringLiteral("Het gedissipeerd vermogen door weerstand:"), normal, Size::Fixed);
    setUpLabel(Label21, "Label21", twipsRect(4440, 3360, 495, 255), QStringLiteral("mW"), bold,
               Size::Fixed);

    setUpBox(Text1, "Text1", twipsRect(2760, 960, 735, 375), number(20), false);
    setUpBox(Text2, "Text2", twipsRect(2760, 1320, 735, 375), number(2.1), false);
    setUpBox(Text3, "Text3", twipsRect(2760, 1680, 735, 375), number(12), false);
    setUpBox(Text4, "Text4", twipsRect(3360, 2160, 975, 375), number(495), true);
    setUpBox(Text5, "Text5", twipsRect(3360, 2520, 975, 375), number(560), true);
    setUpBox(Text6, "Text6", twipsRect(3360, 2880, 975, 375), number(17.7), true);
    setUpBox(Text7, "Text7", twipsRect(3360, 3240, 975, 375), number(175), true);

    Command1.setObjectName(QStringLiteral("Command1"));
    Command1.setGeometry(twipsRect(4080, 1680, 1335, 375));
    Command1.setAutoDefault(false); // Enter in a box does not calculate
    Command1.setDefault(false);

    // Screen readers name each box after its prompt and describe it by its unit.
    const std::pair<QLabel*, QLabel*> boxLabels[] = {
        {&Label6, &Label9},   {&Label7, &Label10},  {&Label8, &Label11}, {&Label14, &Label13},
        {&Label16, &Label15}, {&Label18, &Label17}, {&Label20, &Label21}};
    InputBox* boxes[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7};
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        boxLabels[i].first->setBuddy(boxes[i]);
        boxes[i]->setAccessibleName(boxLabels[i].first->text());
        boxes[i]->setAccessibleDescription(boxLabels[i].second->text());
    }

    setTabOrder(&Text1, &Text2);
    setTabOrder(&Text2, &Text3);
    setTabOrder(&Text3, &Command1);
    Text1.setFocus();

    Shape1.setAccessibleName(QStringLiteral("Weerstand"));
    describePicture();

    connect(&Command1, &QPushButton::clicked, this, &Form1::onCalculateClicked);
    connect(&Label5, &ClickableLabel::clicked, this, &Form1::onToleranceLabelClicked);
    connect(&Label19, &ClickableLabel::clicked, this, &Form1::onCreditLabelClicked);
}

const QFont& Form1::adoptDefaultFont(QWidget& window)
{
    // Before any control exists, so every one starts with it and none is set up twice.
    window.setFont(baseFont());
    return baseFont();
}

QString Form1::number(double value) const
{
    return QString::fromStdString(calc::formatNumber(value, decimalSeparator_));
}

void Form1::setCaption(QLabel& label, const QString& caption)
{
    label.setText(caption);
    if (!label.wordWrap()) // labels of their own size follow their caption
        label.adjustSize();
}

void Form1::showMessage(const QString& text)
{
    QMessageBox box(this);
    box.setWindowTitle(applicationTitle);
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void Form1::onCalculateClicked()
{
    if (blockedByModalWindow(*this))
        return;
    const std::string texts[] = {Text1.text().toStdString(), Text2.text().toStdString(),
                                 Text3.text().toStdString()};
    const calc::ClickOutcome outcome =
        calc::calculateClick({texts[0], texts[1], texts[2]}, decimalSeparator_);

    for (std::size_t i = 0; i < inputRows_.size(); ++i) {
        const InputRowControls& row = inputRows_[i];
        if (const auto& rewritten = outcome.input.rows[i].rewrittenText)
            row.box->setProgramText(QString::fromStdString(*rewritten));
        for (QWidget* control : {static_cast<QWidget*>(row.prompt),
                                 static_cast<QWidget*>(row.unit), static_cast<QWidget*>(row.box)})
            markRow(*control, outcome.rowRed[i]);
    }

    if (!outcome.result) {
        showMessage(fromUtf8(outcome.message));
        return;
    }

    const calc::ResistorResult& r = *outcome.result;
    hideMultiplierStripe();
    setCaption(Label13, fromUtf8(r.unitText));
    setCaption(Label15, fromUtf8(r.unitText));
    Text4.setAccessibleDescription(Label13.text());
    Text5.setAccessibleDescription(Label15.text());
    paintDigitRings(r.e12Mantissa);
    paintMultiplierRing(r.ringThreeExponent);
    InputBox* resultBoxes[] = {&Text4, &Text5, &Text6, &Text7};
    for (std::size_t i = 0; i < r.texts.size(); ++i)
        resultBoxes[i]->setProgramText(QString::fromStdString(r.texts[i]));
    describePicture();
}

void Form1::onToleranceLabelClicked()
{
    if (blockedByModalWindow(*this))
        return;
    const colour::ToleranceLook next = colour::toleranceAfterClick(fromQColor(Shape5.fillColour()));
    Shape5.setFillColour(toQColor(next.ring));
    Shape9.setFillColour(toQColor(next.stripe));
    setCaption(Label5, fromUtf8(next.caption));
    describePicture();
}

void Form1::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The icon follows the first frame instead of delaying it.
    if (!iconRequested_) {
        iconRequested_ = true;
        QMetaObject::invokeMethod(this, [this] { setWindowIcon(ringoloIcon()); },
                                  Qt::QueuedConnection);
    }
}

void Form1::describePicture()
{
    // The colour code in words, for screen readers and for users who cannot tell the colours
    // apart (as a tooltip anywhere on the resistor).
    const QString code = fromUtf8(colour::describeRings(
        fromQColor(Shape2.fillColour()), fromQColor(Shape3.fillColour()),
        fromQColor(Shape4.fillColour()), fromQColor(Shape5.fillColour())));
    Shape1.setAccessibleDescription(code);
    for (Shape* shape : {&Shape1, &Shape2, &Shape3, &Shape4, &Shape5, &Shape6, &Shape7, &Shape8,
                         &Shape9})
        shape->setToolTip(code);
}

void Form1::onCreditLabelClicked()
{
    if (blockedByModalWindow(*this))
        return;
    showMessage(QStringLiteral("Als je je LEDjes sloopt, dan is het je eigen schuld!"));
}

void Form1::hideMultiplierStripe() { Shape8.hide(); }

void Form1::paintDigitRings(double e12Mantissa)
{
    const colour::DigitRings rings = colour::digitRingsFor(e12Mantissa);
    Shape2.setFillColour(toQColor(rings.ringOne));
    Shape3.setFillColour(toQColor(rings.ringTwo));
}

void Form1::paintMultiplierRing(int exponent)
{
    const colour::MultiplierRing ring = colour::multiplierRingFor(exponent);
    Shape4.setFillColour(toQColor(ring.ring));
    if (ring.stripe) {
        Shape8.setFillColour(toQColor(*ring.stripe));
        Shape8.show();
    }
}

} // namespace ringolo::window
