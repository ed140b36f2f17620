#pragma once

// Ringolo's one window.
//
// Architecture: Form1 owns every control and does nothing but apply what the rules return.
// The arithmetic lives in src/calc (calculateClick: box texts in, texts, row verdicts and
// results out) and the colour code in src/colour (ring, stripe and tolerance colours); neither
// knows Qt. The window hands them the locale's decimal separator, so the rules never look the
// locale up themselves. Behaviour starts only in the three click handlers; the controls' texts
// and colours are the only state between clicks.
//
// Controls are value members, raised into the description's stacking order. Where each control
// stands, how it looks and how it starts are not written here: they come from the window's
// description (src/controls), which the web page is generated from as well.

#include "window/ClickableLabel.h"
#include "window/InputBox.h"
#include "window/Line.h"
#include "window/MorePanel.h"
#include "window/Shape.h"

#include <QFont>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ringolo::window {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);

    // Modal, owned by this window, titled "Ringolo", one OK button. Returns once dismissed.
    void showMessage(const QString& text);

public slots:
    // Each does nothing while a message box is open: a press through the accessibility bus
    // reaches the window even then, and would open a box inside the box.
    void onCalculateClicked();
    void onToleranceLabelClicked();
    void onCreditLabelClicked();
    // Opens the "Meer" panel, building it the first time, or closes it.
    void onMoreClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct InputRowControls {
        QLabel* prompt;
        QLabel* unit;
        InputBox* box;
    };

    static const QFont& adoptDefaultFont(QWidget& window);
    QWidget& member(std::string_view name);
    void buildFromDescription();
    QString number(double value) const;
    void hideMultiplierStripe();
    void paintDigitRings(double e12Mantissa);
    void paintMultiplierRing(int exponent);
    void describePicture();
    calc::CaptionTolerance tolerance() const;
    void buildPanel();

    const QFont& defaultFont_;
    std::string decimalSeparator_;

    // Back to front.
    Shape Shape1, Shape2, Shape3, Shape4, Shape5;
    QLabel Label1, Label2, Label3, Label4;
    ClickableLabel Label5;
    Line Line1, Line2, Line3, Line4;
    Shape Shape6, Shape7;
    QLabel Label6, Label7, Label8, Label9, Label10, Label11, Label12, Label13, Label14, Label15,
        Label16, Label17, Label18;
    ClickableLabel Label19;
    QLabel Label20, Label21;
    Shape Shape8, Shape9;
    InputBox Text1, Text2, Text3, Text4, Text5, Text6, Text7;
    QPushButton Command1;
    ClickableLabel More;

    std::array<InputRowControls, 3> inputRows_;
    bool iconRequested_ = false;

    std::vector<std::pair<int, QWidget*>> tabPath_;
    // The values of the last "Bereken" whose results the window shows; none after a refusal.
    std::optional<AcceptedInputs> accepted_;
    std::unique_ptr<MorePanel> panel_; // built when first opened
};

} // namespace ringolo::window
