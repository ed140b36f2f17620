#include "window/Form1.h"

#include "calc/Calculation.h"
#include "calc/NumberText.h"
#include "colour/Palette.h"
#include "colour/RingColours.h"
#include "colour/Tolerance.h"
#include "controls/WindowDescription.h"
#include "window/ClickableLabelAccessible.h"
#include "window/ColourConversion.h"
#include "window/ControlSetup.h"
#include "window/Modality.h"
#include "window/Twips.h"
#include "window/WindowIcon.h"

#include <QApplication>
#include <QAccessible>
#include <QFont>
#include <QMessageBox>

#include <algorithm>
#include <utility>
#include <vector>

namespace ringolo::window {
namespace {

void setUpButton(QPushButton& button, const controls::Control& c)
{
    button.setText(fromUtf8(c.caption));
    button.setGeometry(twipsRect(c.box));
    button.setAutoDefault(false); // Enter in a box does not calculate
    button.setDefault(false);
}

} // namespace

Form1::Form1(const QLocale& locale, QWidget* parent)
    : QWidget(parent), defaultFont_(adoptDefaultFont(*this)), decimalSeparator_(locale.decimalPoint().toStdString()),
      Shape1(this), Shape2(this), Shape3(this), Shape4(this), Shape5(this),
      Label1(this), Label2(this), Label3(this), Label4(this), Label5(this),
      Line1(this), Line2(this), Line3(this), Line4(this), Shape6(this), Shape7(this),
      Label6(this), Label7(this), Label8(this), Label9(this), Label10(this), Label11(this),
      Label12(this), Label13(this), Label14(this), Label15(this), Label16(this), Label17(this),
      Label18(this), Label19(this), Label20(this), Label21(this), Shape8(this), Shape9(this),
      Text1(this), Text2(this), Text3(this), Text4(this), Text5(this), Text6(this), Text7(this),
      Command1(this), More(this),
      inputRows_{{{&Label6, &Label9, &Text1}, {&Label7, &Label10, &Text2}, {&Label8, &Label11, &Text3}}}
{
    static const bool accessibleLabels = // once per process
        (QAccessible::installFactory(&ClickableLabelAccessible::create), true);
    (void)accessibleLabels;
    buildFromDescription();
    describePicture();

    connect(&Command1, &QPushButton::clicked, this, &Form1::onCalculateClicked);
    connect(&Label5, &ClickableLabel::clicked, this, &Form1::onToleranceLabelClicked);
    connect(&Label19, &ClickableLabel::clicked, this, &Form1::onCreditLabelClicked);
    connect(&More, &ClickableLabel::clicked, this, &Form1::onMoreClicked);
}

QWidget& Form1::member(std::string_view name)
{
    const std::pair<std::string_view, QWidget*> members[] = {
        {"Shape1", &Shape1},   {"Shape2", &Shape2},   {"Shape3", &Shape3},   {"Shape4", &Shape4},
        {"Shape5", &Shape5},   {"Shape6", &Shape6},   {"Shape7", &Shape7},   {"Shape8", &Shape8},
        {"Shape9", &Shape9},   {"Label1", &Label1},   {"Label2", &Label2},   {"Label3", &Label3},
        {"Label4", &Label4},   {"Label5", &Label5},   {"Label6", &Label6},   {"Label7", &Label7},
        {"Label8", &Label8},   {"Label9", &Label9},   {"Label10", &Label10}, {"Label11", &Label11},
        {"Label12", &Label12}, {"Label13", &Label13}, {"Label14", &Label14}, {"Label15", &Label15},
        {"Label16", &Label16}, {"Label17", &Label17}, {"Label18", &Label18}, {"Label19", &Label19},
        {"Label20", &Label20}, {"Label21", &Label21}, {"Line1", &Line1},     {"Line2", &Line2},
        {"Line3", &Line3},     {"Line4", &Line4},     {"Text1", &Text1},     {"Text2", &Text2},
        {"Text3", &Text3},     {"Text4", &Text4},     {"Text5", &Text5},     {"Text6", &Text6},
        {"Text7", &Text7},     {"Command1", &Command1}, {"More", &More}};
    for (const auto& [memberName, widget] : members)
        if (memberName == name)
            return *widget;
    qFatal("the window has no control %.*s", static_cast<int>(name.size()), name.data());
}

void Form1::buildFromDescription()
{
    const controls::Window& window = controls::mainWindow();
    setWindowTitle(fromUtf8(window.caption));
    resize(pixels(window.width), pixels(window.height));
    const QColor windowText = palette().color(QPalette::WindowText);

    for (const controls::Control& c : window.controls) {
        QWidget& w = member(c.name);
        w.setObjectName(fromUtf8(c.name));
        w.raise(); // the description's order is the stacking order
        if (c.font)
            w.setFont(styledFont(*c.font));
        if (!c.accessibleName.empty())
            w.setAccessibleName(fromUtf8(c.accessibleName));
        switch (c.kind) {
        case controls::Kind::Label: setUpLabel(dynamic_cast<QLabel&>(w), c); break;
        case controls::Kind::TextBox:
            setUpBox(dynamic_cast<InputBox&>(w), c, number(c.number.value_or(0)));
            break;
        case controls::Kind::Button: setUpButton(dynamic_cast<QPushButton&>(w), c); break;
        case controls::Kind::Shape: setUpShape(dynamic_cast<Shape&>(w), c, windowText); break;
        case controls::Kind::Line:
            dynamic_cast<Line&>(w).setEnds(twipsPoint(c.from), twipsPoint(c.to));
            break;
        case controls::Kind::Choice: qFatal("the window has no choices");
        }
        if (c.tabIndex > 0) {
            tabPath_.emplace_back(c.tabIndex, &w);
            // A caption on the Tab path is reached by Tab alone: a click on it does what it
            // does and leaves the focus, and the cursor, where they were.
            if (c.kind == controls::Kind::Label)
                w.setFocusPolicy(Qt::TabFocus);
        }
    }

    // Screen readers name each box after its prompt and describe it by its unit.
    for (const controls::Control& c : window.controls) {
        if (c.labelledBy.empty())
            continue;
        auto& prompt = dynamic_cast<QLabel&>(member(c.labelledBy));
        QWidget& box = member(c.name);
        prompt.setBuddy(&box);
        box.setAccessibleName(prompt.text());
        box.setAccessibleDescription(dynamic_cast<QLabel&>(member(c.describedBy)).text());
    }

    std::ranges::sort(tabPath_);
    for (std::size_t i = 1; i < tabPath_.size(); ++i)
        setTabOrder(tabPath_[i - 1].second, tabPath_[i].second);
    if (!tabPath_.empty())
        tabPath_.front().second->setFocus();

    // The window opens with the results of its initial inputs, as if they had been accepted.
    std::array<double, 3> initial{};
    for (std::size_t i = 0; i < inputRows_.size(); ++i)
        initial[i] = controls::findControl(inputRows_[i].box->objectName().toStdString())->number.value_or(0);
    accepted_ = AcceptedInputs{initial[0], initial[1], initial[2]};
    dynamic_cast<ClickableLabel&>(member(window.panelToggle)).setExpanded(false);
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

void Form1::showMessage(const QString& text)
{
    QMessageBox box(this);
    box.setWindowTitle(fromUtf8(controls::mainWindow().messageTitle));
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

    if (outcome.result)
        accepted_ = AcceptedInputs{outcome.input.current(), outcome.input.ledVoltage(),
                                   outcome.input.supplyVoltage()};
    else
        accepted_.reset();
    if (panel_)
        panel_->calculate(accepted_, tolerance());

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
    if (panel_)
        panel_->calculate(accepted_, tolerance());
}

calc::CaptionTolerance Form1::tolerance() const
{
    return fromQColor(Shape5.fillColour()) == colour::tenPercentTolerance().ring
               ? calc::CaptionTolerance::TenPercent
               : calc::CaptionTolerance::FivePercent;
}

void Form1::onMoreClicked()
{
    if (blockedByModalWindow(*this))
        return;
    const controls::Window& window = controls::mainWindow();
    auto& toggle = dynamic_cast<ClickableLabel&>(member(window.panelToggle));
    // The window grows by the strip's whole pixels and gives back just as many.
    const int strip = pixels(window.width + window.panelWidth) - pixels(window.width);
    if (panel_ && panel_->isVisible()) {
        panel_->hide();
        resize(width() - strip, height());
        toggle.setExpanded(false);
        return;
    }
    if (!panel_)
        buildPanel();
    panel_->calculate(accepted_, tolerance());
    resize(width() + strip, height());
    panel_->show();
    toggle.setExpanded(true);
}

void Form1::buildPanel()
{
    panel_ = std::make_unique<MorePanel>(*this, decimalSeparator_);
    // Its Tab stops take their places on the window's Tab path.
    auto path = tabPath_;
    path.insert(path.end(), panel_->tabStops().begin(), panel_->tabStops().end());
    std::ranges::sort(path);
    for (std::size_t i = 1; i < path.size(); ++i)
        setTabOrder(path[i - 1].second, path[i].second);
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
    const auto& described = controls::mainWindow().controls;
    const auto credit = std::ranges::find(described, std::string_view("Label19"), &controls::Control::name);
    showMessage(fromUtf8(credit->message));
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
