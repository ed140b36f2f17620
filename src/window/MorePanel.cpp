#include "window/MorePanel.h"

#include "calc/NumberText.h"
#include "controls/WindowDescription.h"
#include "window/ColourConversion.h"
#include "window/ControlSetup.h"
#include "window/InputBox.h"
#include "window/Line.h"
#include "window/Shape.h"
#include "window/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QSettings>

#include <algorithm>
#include <array>

namespace ringolo::window {
namespace {

constexpr std::string_view seriesName = "Series";
constexpr std::string_view ledCountName = "LedCount";

// The settings keep each value under its control's name.
QSettings userSettings() { return QSettings(QStringLiteral("Ringolo"), QStringLiteral("Ringolo")); }

QString keyOf(std::string_view name) { return fromUtf8(name); }

struct RowField {
    std::string_view suffix;
    std::string calc::MoreRow::*text;
};

constexpr RowField rowFields[] = {
    {"Value", &calc::MoreRow::value},           {"Current", &calc::MoreRow::current},
    {"Power", &calc::MoreRow::power},           {"Rating", &calc::MoreRow::rating},
    {"CurrentLow", &calc::MoreRow::currentLow}, {"CurrentHigh", &calc::MoreRow::currentHigh},
    {"Code", &calc::MoreRow::codeWords},
};

constexpr std::string_view rowNames[] = {"Below", "Above"};

std::string joined(std::string_view a, std::string_view b) { return std::string(a).append(b); }

constexpr std::size_t ringPlaces = controls::panelRingPlaces;

} // namespace

MorePanel::MorePanel(QWidget& window, std::string decimalSeparator)
    : QWidget(&window), decimalSeparator_(std::move(decimalSeparator))
{
    hide();
    build();
    nameForScreenReaders();
    restoreSettings();
    connect(series_, &QComboBox::currentIndexChanged, this, &MorePanel::onSeriesChosen);
    connect(ledCount_, &QLineEdit::textChanged, this, &MorePanel::onLedCountEdited);
}

QWidget& MorePanel::built(std::string_view name) const
{
    const auto found = std::ranges::find(controls_, name, &std::pair<std::string_view, QWidget*>::first);
    if (found == controls_.end())
        qFatal("the panel has no control %.*s", static_cast<int>(name.size()), name.data());
    return *found->second;
}

void MorePanel::build()
{
    const controls::Window& window = controls::mainWindow();
    // The strip right of the window's own width; the description places its controls in window
    // coordinates, edge by edge, so they are moved by the strip's whole-pixel offset.
    const int left = pixels(window.width);
    setGeometry(left, 0, pixels(window.width + window.panelWidth) - left, pixels(window.height));
    const QPoint offset(left, 0);
    const QColor windowText = palette().color(QPalette::WindowText);

    for (const controls::Control& c : window.panel) {
        QWidget* w = nullptr;
        switch (c.kind) {
        case controls::Kind::Label: w = new QLabel(this); break;
        case controls::Kind::TextBox: w = new InputBox(this); break;
        case controls::Kind::Choice: w = new QComboBox(this); break;
        case controls::Kind::Shape: w = new Shape(this); break;
        case controls::Kind::Line: w = new Line(this); break;
        case controls::Kind::Button: qFatal("the panel has no buttons");
        }
        w->setObjectName(fromUtf8(c.name));
        if (c.font) // before the setup, so a label of its own size is sized in its font
            w->setFont(styledFont(*c.font));
        switch (c.kind) {
        case controls::Kind::Label: setUpLabel(*static_cast<QLabel*>(w), c); break;
        case controls::Kind::TextBox:
            setUpBox(*static_cast<InputBox*>(w), c,
                     c.number ? fromUtf8(calc::formatNumber(*c.number, decimalSeparator_)) : QString());
            break;
        case controls::Kind::Choice: {
            auto* choice = static_cast<QComboBox*>(w);
            for (const std::string_view option : c.choices)
                choice->addItem(fromUtf8(option));
            choice->setCurrentIndex(static_cast<int>(c.chosen));
            choice->setGeometry(twipsRect(c.box));
            break;
        }
        case controls::Kind::Shape: setUpShape(*static_cast<Shape*>(w), c, windowText); break;
        case controls::Kind::Line: static_cast<Line*>(w)->setEnds(twipsPoint(c.from), twipsPoint(c.to)); break;
        case controls::Kind::Button: break;
        }
        w->move(w->pos() - offset);
        if (c.tabIndex > 0)
            tabStops_.emplace_back(c.tabIndex, w);
        controls_.emplace_back(c.name, w);
    }
    std::ranges::sort(tabStops_);
    series_ = &built<QComboBox>(seriesName);
    ledCount_ = &built<InputBox>(ledCountName);
}

void MorePanel::nameForScreenReaders()
{
    // Each box is named after its prompt, and an output in a column after its heading too.
    for (const controls::Control& c : controls::mainWindow().panel) {
        if (c.labelledBy.empty())
            continue;
        auto& prompt = built<QLabel>(c.labelledBy);
        QWidget& box = built(c.name);
        prompt.setBuddy(&box);
        QString name = prompt.text();
        if (!c.alsoLabelledBy.empty())
            name += QLatin1Char(' ') + built<QLabel>(c.alsoLabelledBy).text();
        box.setAccessibleName(name);
    }
}

void MorePanel::restoreSettings()
{
    const QSettings settings = userSettings();
    const QVariant series = settings.value(keyOf(seriesName));
    if (series.isValid())
        if (const std::optional<calc::Series> named = calc::seriesNamed(series.toString().toStdString()))
            series_->setCurrentIndex(series_->findText(fromUtf8(calc::seriesNames[static_cast<std::size_t>(*named)])));
    // A count goes in as the user's typing would, so what the box cannot hold is left out.
    const QVariant count = settings.value(keyOf(ledCountName));
    if (count.isValid()) {
        ledCount_->setProgramText({});
        ledCount_->userEdit(0, 0, count.toString());
    }
}

void MorePanel::calculate(const std::optional<AcceptedInputs>& accepted, calc::CaptionTolerance tolerance)
{
    accepted_ = accepted;
    tolerance_ = tolerance;
    recalculate();
}

void MorePanel::onSeriesChosen()
{
    userSettings().setValue(keyOf(seriesName), series_->currentText());
    recalculate();
}

void MorePanel::onLedCountEdited()
{
    userSettings().setValue(keyOf(ledCountName), ledCount_->text());
    recalculate();
}

void MorePanel::recalculate()
{
    const std::string countText = ledCount_->text().toStdString();
    const std::optional<int> count = calc::ledCountFrom(countText);
    calc::MoreAnswer answer;
    if (accepted_) {
        const calc::Series series =
            calc::seriesNamed(series_->currentText().toStdString()).value_or(calc::Series::E12);
        answer = calc::calculateMore(accepted_->current, accepted_->ledVoltage,
                                     accepted_->supplyVoltage, series, count.value_or(0),
                                     tolerance_, decimalSeparator_);
    } else {
        answer.ledCountRefused = !count;
    }
    markRow(built("LedCountPrompt"), answer.ledCountRefused);
    built<QLabel>("MoreMessage").setText(fromUtf8(answer.message));
    showResult(answer.result ? &*answer.result : nullptr);
}

void MorePanel::showResult(const calc::MoreResult* result)
{
    built<InputBox>("MoreExact").setProgramText(result ? fromUtf8(result->exact) : QString());
    const auto showUnit = [&](std::string_view box, std::string_view unit, std::string_view text) {
        auto& label = built<QLabel>(unit);
        setCaption(label, fromUtf8(text));
        built(box).setAccessibleDescription(label.text());
    };
    showUnit("MoreExact", "MoreExactUnit", result ? result->exactUnit : std::string_view());
    for (const std::string_view row : rowNames) {
        const calc::MoreRow* answer =
            !result ? nullptr : row == rowNames[0] ? &result->below : &result->above;
        for (const RowField& field : rowFields)
            built<InputBox>(joined(row, field.suffix))
                .setProgramText(answer ? fromUtf8(answer->*field.text) : QString());
        showUnit(joined(row, "Value"), joined(row, "Unit"), answer ? answer->unit : std::string_view());
    }
    paintAboveResistor(result ? &result->above : nullptr);
}

void MorePanel::paintAboveResistor(const calc::MoreRow* above)
{
    std::array<Shape*, ringPlaces> rings{}, stripes{};
    for (std::size_t i = 0; i < ringPlaces; ++i) {
        const std::string place = std::to_string(i + 1);
        rings[i] = &built<Shape>(joined("AboveRing", place));
        stripes[i] = &built<Shape>(joined("AboveStripe", place));
        rings[i]->hide();
        stripes[i]->hide();
    }
    if (above) {
        const auto shown = above->code.shown();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const std::size_t place = controls::placeOfRing(i, shown.size());
            rings[place]->setFillColour(toQColor(shown[i].fill));
            rings[place]->show();
            if (shown[i].stripe) {
                stripes[place]->setFillColour(toQColor(*shown[i].stripe));
                stripes[place]->show();
            }
        }
    }
    // The colour code in words: the resistor's name, and its tooltip anywhere on it.
    const QString words = above ? fromUtf8(above->codeWords) : QString();
    built("AboveBody").setAccessibleName(words);
    for (const std::string_view part : {"AboveLeadLeft", "AboveLeadRight", "AboveBody"})
        built(part).setToolTip(words);
    for (std::size_t i = 0; i < ringPlaces; ++i) {
        rings[i]->setToolTip(words);
        stripes[i]->setToolTip(words);
    }
}

} // namespace ringolo::window
