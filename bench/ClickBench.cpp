// Time from a click on "Bereken" until the window has painted what the click changed, in
// process, for an accepted and a refused click, against a floor of a button that sets one
// label. For the refusal the clock stops when the message box is shown: its wait for the user
// is not counted. Prints "<figure> <median-microseconds> <floor-median-microseconds>".
#include "window/Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int samples = 300;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Stops the clock when a message box is shown and closes it at once.
class MessageStopwatch : public QObject {
public:
    QElapsedTimer* clock = nullptr;
    double shownAfter = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) {
            shownAfter = static_cast<double>(clock->nsecsElapsed()) / 1000.0;
            QMetaObject::invokeMethod(watched, "accept", Qt::QueuedConnection);
        }
        return false;
    }
};

template <typename Click> double timeClicks(QWidget& window, Click click)
{
    std::vector<double> times;
    for (int i = 0; i < samples; ++i) {
        QElapsedTimer clock;
        clock.start();
        click(clock);
        window.repaint(); // paint now what the click changed
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    ringolo::window::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* current = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* supply = form.findChild<QLineEdit*>(QStringLiteral("Text3"));

    QWidget floorWindow;
    floorWindow.resize(form.size());
    QLabel floorLabel(QStringLiteral("0"), &floorWindow);
    QPushButton floorButton(QStringLiteral("Bereken"), &floorWindow);
    floorButton.move(272, 112);
    int floorCount = 0;
    QObject::connect(&floorButton, &QPushButton::clicked,
                     [&] { floorLabel.setText(QString::number(++floorCount)); });
    floorWindow.show();
    if (!QTest::qWaitForWindowExposed(&floorWindow))
        return 1;

    // Alternate values so each click really changes what is shown.
    int turn = 0;
    const double accepted = timeClicks(form, [&](QElapsedTimer&) {
        current->setText(turn++ % 2 ? QStringLiteral("20") : QStringLiteral("2"));
        QTest::mouseClick(button, Qt::LeftButton);
    });
    const double floorClick = timeClicks(
        floorWindow, [&](QElapsedTimer&) { QTest::mouseClick(&floorButton, Qt::LeftButton); });

    MessageStopwatch stopwatch;
    app.installEventFilter(&stopwatch);
    supply->setText(QStringLiteral("1"));
    std::vector<double> refusedTimes;
    for (int i = 0; i < samples; ++i) {
        QElapsedTimer clock;
        clock.start();
        stopwatch.clock = &clock;
        QTest::mouseClick(button, Qt::LeftButton); // returns once the box is closed
        refusedTimes.push_back(stopwatch.shownAfter);
    }
    app.removeEventFilter(&stopwatch);

    std::printf("click-accepted %.1f %.1f\n", accepted, floorClick);
    std::printf("click-refused %.1f %.1f\n", median(refusedTimes), floorClick);
    return 0;
}
