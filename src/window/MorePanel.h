#pragma once

#include "calc/ESeries.h"
#include "calc/MorePanel.h"

#include <QWidget>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;

namespace ringolo::window {

class InputBox;
class Shape;

// The three values of the last "Bereken" that the window accepted.
struct AcceptedInputs {
    double current, ledVoltage, supplyVoltage;
};

// The "Meer" panel: the strip the window grows by when it opens, built from the description's
// panel controls the first time it is asked for. It applies what calc::calculateMore returns for
// the window's last accepted inputs, the chosen series, the LED count and the tolerance caption.
//
// The last series and LED count are remembered in the user's settings: read when the panel is
// built, written when the user changes them. What is read is taken as untrusted text.
class MorePanel : public QWidget {
    Q_OBJECT
public:
    // Stands at the window's right edge, hidden until shown; `window` is its parent.
    MorePanel(QWidget& window, std::string decimalSeparator);

    // Calculates again with these, and remembers them for the panel's own changes.
    void calculate(const std::optional<AcceptedInputs>& accepted, calc::CaptionTolerance tolerance);

    // The panel's Tab stops, with their Tab index.
    const std::vector<std::pair<int, QWidget*>>& tabStops() const { return tabStops_; }

public slots:
    void onSeriesChosen();
    void onLedCountEdited();

private:
    QWidget& built(std::string_view name) const;
    template <typename T> T& built(std::string_view name) const
    {
        return dynamic_cast<T&>(built(name));
    }
    void build();
    void nameForScreenReaders();
    void restoreSettings();
    void recalculate();
    void showResult(const calc::MoreResult* result);
    void paintAboveResistor(const calc::MoreRow* above);

    std::string decimalSeparator_;
    std::vector<std::pair<std::string_view, QWidget*>> controls_;
    std::vector<std::pair<int, QWidget*>> tabStops_;
    QComboBox* series_ = nullptr;
    InputBox* ledCount_ = nullptr;

    std::optional<AcceptedInputs> accepted_;
    calc::CaptionTolerance tolerance_ = calc::CaptionTolerance::FivePercent;
};

} // namespace ringolo::window
