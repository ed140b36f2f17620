#include "window/Form1.h"
#include "window/QtDutch.h"
#include "window/Shape.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "window/ClickableLabel.h"

#include <memory>
#include <optional>

using ringolo::window::Form1;
using ringolo::window::Shape;

namespace {

const QLocale commaLocale(QLocale::Dutch, QLocale::Netherlands);
const QLocale pointLocale(QLocale::English, QLocale::UnitedStates);

const QColor black(QColor::fromRgb(0x000000u)), red(QColor::fromRgb(0xFF0000u)), brown(QColor::fromRgb(0x804000u)), orange(QColor::fromRgb(0xFF8000u)),
    yellow(QColor::fromRgb(0xFFFF00u)), green(QColor::fromRgb(0x00C000u)), blue(QColor::fromRgb(0x0000FFu)), white(QColor::fromRgb(0xFFFFFFu)), gold(QColor::fromRgb(0xEAB62Bu)),
    silver(QColor::fromRgb(0xBBBBBBu)), outOfRange(QColor::fromRgb(0xC8FDBBu));

struct SeenMessage {
    QString title;
    QString text;
    bool noIcon;
    int buttons;
};

QString localised(QString comma, const QLocale& locale)
{
    return comma.replace(QLatin1Char(','), locale.decimalPoint());
}

int messageBoxesOpen()
{
    int open = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        open += qobject_cast<const QMessageBox*>(w) && w->isVisible();
    return open;
}

// How a screen reader, or the user's hands, put text into a box.
enum class Entry { Typed, Pasted, Bus };

QAccessibleInterface* accessibleOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return iface;
}

void pressThroughBus(QWidget* widget)
{
    accessibleOf(widget)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// What the bus's InsertText, SetTextContents, DeleteText and a plain value write do.
void editThroughBus(QWidget* box, const QString& operation, const QString& text)
{
    QAccessibleInterface* iface = accessibleOf(box);
    QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
    const int length = iface->textInterface() ? iface->textInterface()->characterCount() : 0;
    if (operation == QLatin1String("value")) {
        iface->setText(QAccessible::Value, text);
        return;
    }
    if (!editable)
        return; // nothing to edit with: refused
    if (operation == QLatin1String("insert"))
        editable->insertText(length, text);
    else if (operation == QLatin1String("replace"))
        editable->replaceText(0, length, text);
    else
        editable->deleteText(0, 1);
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class Form1Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Form1> form;

    template <typename T = QWidget> T* control(const char* name) const
    {
        T* found = form->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QString text(const char* box) const { return control<QLineEdit>(box)->text(); }
    QColor fill(const char* shape) const { return control<Shape>(shape)->fillColour(); }

    void make(const QLocale& locale)
    {
        form = std::make_unique<Form1>(locale);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void type(const char* box, const QString& value)
    {
        auto* edit = control<QLineEdit>(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, value);
    }

    // Does what `act` does and closes the one message box it opens, if any.
    template <typename Act> std::optional<SeenMessage> catchMessage(Act act)
    {
        std::optional<SeenMessage> seen;
        QTimer closer;
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = SeenMessage{box->windowTitle(), box->text(), box->icon() == QMessageBox::NoIcon,
                               static_cast<int>(box->buttons().size())};
            QTest::keyClick(box, Qt::Key_Escape);
        });
        closer.start();
        act();
        closer.stop();
        return seen;
    }

    std::optional<SeenMessage> clickCalculate()
    {
        return catchMessage([&] { QTest::mouseClick(control("Command1"), Qt::LeftButton); });
    }

    // Every text, text colour, fill and visibility in the window.
    QStringList everythingShown() const
    {
        QStringList shown;
        for (const QWidget* w : form->findChildren<QWidget*>()) {
            if (w->window() != form.get())
                continue; // an open message box is not the window's own
            QString line = w->objectName() + QLatin1Char(' ') +
                           w->palette().color(QPalette::WindowText).name() +
                           w->palette().color(QPalette::Text).name() +
                           (w->isVisible() ? QStringLiteral(" shown ") : QStringLiteral(" hidden "));
            if (auto* label = qobject_cast<const QLabel*>(w))
                line += label->text();
            else if (auto* box = qobject_cast<const QLineEdit*>(w))
                line += box->text();
            else if (auto* shape = dynamic_cast<const Shape*>(w))
                line += shape->fillColour().name();
            shown << line;
        }
        return shown;
    }

    struct WhileOpen {
        int mostBoxes = 0;
        QStringList shownAtOpen, shownBeforeClose;
    };

    // Does `open`, which opens a message box now or soon; once the box shows, does `meanwhile`
    // and lets the window react (a bus press of the button holds it down for 100 ms first),
    // then closes every box that opened.
    template <typename Open, typename Meanwhile>
    WhileOpen whileMessageOpen(Open open, Meanwhile meanwhile)
    {
        WhileOpen seen;
        bool tried = false, done = false;
        int ticksSinceTried = 0;
        const auto* button = control<QPushButton>("Command1");
        QTimer watcher;
        watcher.setInterval(5);
        connect(&watcher, &QTimer::timeout, this, [&] {
            const int boxes = messageBoxesOpen();
            seen.mostBoxes = std::max(seen.mostBoxes, boxes);
            if (!tried) {
                if (boxes == 0)
                    return;
                seen.shownAtOpen = everythingShown();
                meanwhile();
                tried = true;
                return;
            }
            if (++ticksSinceTried < 3 || button->isDown())
                return;
            if (seen.shownBeforeClose.isEmpty())
                seen.shownBeforeClose = everythingShown();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (boxes == 0)
                done = true;
        });
        watcher.start();
        open();
        if (!QTest::qWaitFor([&] { return done; }, 5000))
            qWarning("the message box did not open and close");
        watcher.stop();
        return seen;
    }

    QColor pixelAt(const char* shape) const
    {
        const QImage image = form->grab().toImage();
        const QWidget* s = control(shape);
        // Inside the ring, clear of its border and of the stripe in its middle.
        return image.pixelColor(s->geometry().left() + 2, s->geometry().center().y());
    }

    void clickMore() { QTest::mouseClick(control("More"), Qt::LeftButton); }

    bool panelOpen() const
    {
        const QWidget* series = form->findChild<QWidget*>(QStringLiteral("Series"));
        return series && series->isVisible();
    }

    // The panel's outputs in the description's order, with the units and the message.
    QStringList panelShown() const
    {
        QStringList shown{text("MoreExact"), control<QLabel>("MoreExactUnit")->text(),
                          control<QLabel>("MoreMessage")->text()};
        for (const char* row : {"Below", "Above"}) {
            for (const char* field : {"Value", "Current", "Power", "Rating", "CurrentLow",
                                      "CurrentHigh", "Code"})
                shown << text(qPrintable(QLatin1String(row) + QLatin1String(field)));
            shown << control<QLabel>(qPrintable(QLatin1String(row) + QLatin1String("Unit")))->text();
        }
        return shown;
    }

    // The user's settings, in a folder of this run's own.
    static QSettings settings() { return QSettings(QStringLiteral("Ringolo"), QStringLiteral("Ringolo")); }

    QTemporaryDir configHome;

private slots:
    void initTestCase();
    void init();
    void initialControls_data();
    void initialControls();
    void initialPicture();
    void fixedCaptionsFitTheirLabels();
    void calculation_data();
    void calculation();
    void refusal_data();
    void refusal();
    void correctedClickTurnsRowsBlack();
    void rowsFollowThePalette_data();
    void rowsFollowThePalette();
    void tooSmallResistanceKeepsResults();
    void toleranceToggle();
    void creditMessage();
    void typingLimit();
    void resultBoxesAreReadOnlyButCopyable();
    void tabPath_data();
    void tabPath();
    void enterDoesNotCalculate();
    void captionKeys_data();
    void captionKeys();
    void captionFocusMark_data();
    void captionFocusMark();
    void resizingMovesNothing();
    void qtWordsInDutch_data();
    void qtWordsInDutch();
    void openMessageBlocksTheBus_data();
    void openMessageBlocksTheBus();
    void resultBoxesRefuseBusEdits_data();
    void resultBoxesRefuseBusEdits();
    void editsCountCharacters_data();
    void editsCountCharacters();
    void describedForScreenReaders();
    void windowIcon();
    void panelToggles_data();
    void panelToggles();
    void panelControls_data();
    void panelControls();
    void panelAnswers_data();
    void panelAnswers();
    void panelEmpties_data();
    void panelEmpties();
    void panelCountTakesDigits();
    void panelRemembersChoices();
    void panelRestoresSettings_data();
    void panelRestoresSettings();
    void panelDescribedForScreenReaders();
};

void Form1Test::initTestCase()
{
    // Read by QSettings when it first looks for the user's folder: no test reads or writes the
    // user's own settings.
    QVERIFY(configHome.isValid());
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
}

void Form1Test::init() { settings().clear(); }

void Form1Test::initialControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in pixels; only the top-left for labels of own size
    QTest::addColumn<bool>("ownSize");
    QTest::addColumn<QString>("text");   // with a decimal comma
    QTest::addColumn<bool>("bold");

    struct Row {
        const char* name;
        QRect geometry;
        bool ownSize;
        const char* text;
        bool bold;
    };
    const Row rows[] = {
        {"Label1", {10, 8, 355, 24}, true, "E12 voorschakel weerstand calculator", true},
        {"Label12", {16, 32, 299, 13}, true, "Voor LEDs en andere stroomgestuurde componenten", true},
        {"Label6", {8, 72, 169, 25}, false, "Geef de gewenste LEDstroom:", false},
        {"Text1", {184, 64, 49, 25}, false, "20", false},
        {"Label9", {240, 72, 33, 17}, false, "mA", true},
        {"Label7", {8, 96, 177, 25}, false, "Geef de werkspanning van de LED:", false},
        {"Text2", {184, 88, 49, 25}, false, "2,1", false},
        {"Label10", {240, 96, 33, 17}, false, "Volt", true},
        {"Label8", {8, 120, 169, 25}, false, "Geef de spanning van de voeding:", false},
        {"Text3", {184, 112, 49, 25}, false, "12", false},
        {"Label11", {240, 120, 33, 17}, false, "Volt", true},
        {"Command1", {272, 112, 89, 25}, false, "Bereken", false},
        {"Label14", {8, 152, 169, 25}, false, "De exacte weerstand moet zijn:", false},
        {"Text4", {224, 144, 65, 25}, false, "495", false},
        {"Label13", {296, 152, 73, 17}, false, "Ohm", true},
        {"Label16", {8, 176, 209, 25}, false, "De naar boven afgeronde E12 waarde is:", false},
        {"Text5", {224, 168, 65, 25}, false, "560", false},
        {"Label15", {296, 176, 73, 17}, false, "Ohm", true},
        {"Label18", {8, 200, 209, 25}, false, "De stroom bij die E12 weerstand bedraagt:", false},
        {"Text6", {224, 192, 65, 25}, false, "17,7", false},
        {"Label17", {296, 200, 33, 17}, false, "mA", true},
        {"Label20", {8, 224, 209, 25}, false, "Het gedissipeerd vermogen door weerstand:", false},
        {"Text7", {224, 216, 65, 25}, false, "175", false},
        {"Label21", {296, 224, 33, 17}, false, "mW", true},
        {"Label19", {280, 312, 97, 41}, false, "Korvanti maakt het", true},
        {"Label2", {16, 328, 38, 13}, true, "Ring 1", true},
        {"Label3", {64, 328, 38, 13}, true, "Ring 2", true},
        {"Label4", {112, 328, 38, 13}, true, "Ring 3", true},
        {"Label5", {168, 328, 82, 13}, true, "5% (tolerantie)", true},
        {"More", {280, 272, 0, 0}, true, "Meer…", true},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << QString(r.name) << r.geometry << r.ownSize << QString(r.text)
                              << r.bold;
}

void Form1Test::initialControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, ownSize);
    QFETCH(QString, text);
    QFETCH(bool, bold);

    for (const QLocale& locale : {commaLocale, pointLocale}) {
        make(locale);
        QWidget* w = control(qPrintable(name));
        QVERIFY(w->isVisible());
        if (ownSize)
            QCOMPARE(w->pos(), geometry.topLeft());
        else
            QCOMPARE(w->geometry(), geometry);
        QCOMPARE(w->font().bold(), bold);
        QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("Liberation Sans"));
        const QString expected = localised(text, locale);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            QCOMPARE(label->text(), expected);
            // The clickable captions are Tab stops that a click does not focus.
            const bool tabStop = name == QLatin1String("Label5") || name == QLatin1String("Label19") ||
                                 name == QLatin1String("More");
            QCOMPARE(label->focusPolicy(), tabStop ? Qt::TabFocus : Qt::NoFocus);
            QVERIFY(label->autoFillBackground());
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            QCOMPARE(box->text(), expected);
        } else {
            QCOMPARE(qobject_cast<QPushButton*>(w)->text(), expected);
        }
    }
    QCOMPARE(form->windowTitle(), QStringLiteral("Ringolo V1.1"));
    QCOMPARE(form->size(), QSize(371, 353));
    QVERIFY(!form->findChild<QWidget*>(QStringLiteral("Series"))); // built when first opened
    QCOMPARE(control<QLabel>("Label19")->font().italic(), true);
    QVERIFY(control<QLabel>("Label1")->font().pointSizeF() >
            control<QLabel>("Label19")->font().pointSizeF());
}

void Form1Test::initialPicture()
{
    make(commaLocale);
    struct Expected {
        const char* shape;
        QColor fill;
        QRect geometry;
        bool visible;
    };
    const Expected shapes[] = {
        {"Shape1", QColor::fromRgb(0xF7D784u), {64, 272, 81, 25}, true},
        {"Shape2", green, {72, 272, 9, 25}, true},
        {"Shape3", blue, {88, 272, 9, 25}, true},
        {"Shape4", brown, {104, 272, 9, 25}, true},
        {"Shape5", gold, {128, 272, 9, 25}, true},
        {"Shape6", QColor::fromRgb(0x808080u), {144, 280, 41, 9}, true},
        {"Shape7", QColor::fromRgb(0x808080u), {24, 280, 41, 9}, true},
        {"Shape8", black, {109, 273, 3, 24}, false},
        {"Shape9", yellow, {133, 273, 3, 24}, true},
    };
    for (const Expected& e : shapes) {
        QCOMPARE(fill(e.shape), e.fill);
        QCOMPARE(control(e.shape)->geometry(), e.geometry);
        QCOMPARE(control(e.shape)->isVisible(), e.visible);
    }
    QCOMPARE(control("Line1")->geometry(), QRect(QPoint(32, 296), QPoint(72, 320)));
    QCOMPARE(control("Line4")->geometry(), QRect(QPoint(136, 296), QPoint(176, 320)));

    // As painted: rings cover the body, stripes their rings, wires the ends of the body, and
    // the body has no outline of another colour while a ring has a dark one.
    const QImage image = form->grab().toImage();
    QCOMPARE(image.pixelColor(74, 284), green);
    QCOMPARE(image.pixelColor(72, 284), QColor(form->palette().color(QPalette::WindowText)));
    QCOMPARE(image.pixelColor(134, 284), yellow);
    QCOMPARE(image.pixelColor(110, 284), brown); // no stripe on ring 3
    QCOMPARE(image.pixelColor(64, 272), QColor::fromRgb(0xF7D784u));
    QCOMPARE(image.pixelColor(144, 284), QColor::fromRgb(0x808080u));
    QCOMPARE(image.pixelColor(64, 284), QColor::fromRgb(0x808080u));
}

void Form1Test::fixedCaptionsFitTheirLabels()
{
    make(commaLocale);
    for (const char* name : {"Label6", "Label7", "Label8", "Label9", "Label10", "Label11",
                             "Label13", "Label14", "Label15", "Label16", "Label17", "Label18",
                             "Label20", "Label21"}) {
        const QLabel* label = control<QLabel>(name);
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), name);
    }
    // The longest unit caption fits as well.
    const QLabel* unit = control<QLabel>("Label13");
    QVERIFY(QFontMetrics(unit->font()).horizontalAdvance(QStringLiteral("Kilo Ohm")) <=
            unit->width());

    const QLabel* credit = control<QLabel>("Label19");
    const QFontMetrics metrics(credit->font());
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, credit->width(), 1000),
                                               Qt::TextWordWrap, credit->text());
    QCOMPARE(qRound(double(wrapped.height()) / metrics.lineSpacing()), 2);
    QVERIFY(wrapped.height() <= credit->height());
}

void Form1Test::calculation_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("typed");   // with a decimal comma
    QTest::addColumn<QStringList>("inputs");  // written back
    QTest::addColumn<QStringList>("results"); // Text4 to Text7
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QList<QColor>>("rings"); // rings 1 to 3
    QTest::addColumn<QColor>("stripe");       // invalid: no stripe on ring 3

    struct Row {
        const char* name;
        QStringList typed, inputs, results;
        const char* unit;
        QList<QColor> rings;
        QColor stripe;
    };
    const Row rows[] = {
        {"initial", {"20", "2,1", "12"}, {"20", "2,1", "12"}, {"495", "560", "17,67", "174,93"},
         "Ohm", {green, blue, brown}, {}},
        {"kilo ohm", {"2", "2", "12"}, {"2", "2", "12"}, {"5", "5,6", "1,78", "17,8"},
         "Kilo Ohm", {green, blue, red}, {}},
        {"gold multiplier", {"20", "2", "2,02"}, {"20", "2", "2,02"}, {"1", "1,2", "16,66", "0,33"},
         "Ohm", {brown, red, gold}, yellow},
        {"out of range multiplier", {"50", "2", "2,001"}, {"50", "2", "2,001"},
         {"0,01", "0,012", "83,33", "0,08"}, "Ohm", {brown, red, outOfRange}, {}},
        {"rounded down", {"20,0009", "2,1", "12"}, {"20", "2,1", "12"},
         {"495", "560", "17,67", "174,93"}, "Ohm", {green, blue, brown}, {}},
        {"ten kilo ohm", {"1", "2", "12"}, {"1", "2", "12"}, {"10", "10", "1", "10"}, "Kilo Ohm",
         {brown, black, orange}, {}},
    };
    for (const Row& r : rows)
        for (const auto& [localeName, locale] :
             {std::pair{"comma", commaLocale}, std::pair{"point", pointLocale}})
            QTest::addRow("%s, %s", r.name, localeName)
                << locale << r.typed << r.inputs << r.results << QString(r.unit) << r.rings
                << r.stripe;
}

void Form1Test::calculation()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, results);
    QFETCH(QString, unit);
    QFETCH(QList<QColor>, rings);
    QFETCH(QColor, stripe);

    make(locale);
    // A gold stripe from an earlier calculation must not survive this one.
    type("Text1", QStringLiteral("20"));
    type("Text2", QStringLiteral("2"));
    type("Text3", localised(QStringLiteral("2,02"), locale));
    QVERIFY(!clickCalculate());
    QVERIFY(control("Shape8")->isVisible());

    const char* boxes[] = {"Text1", "Text2", "Text3"};
    for (int i = 0; i < 3; ++i)
        type(boxes[i], localised(typed[i], locale));
    const auto message = clickCalculate();
    QVERIFY2(!message, message ? qPrintable(message->text) : "");

    for (int i = 0; i < 3; ++i) {
        QCOMPARE(text(boxes[i]), localised(inputs[i], locale));
        QCOMPARE(control(boxes[i])->palette().color(QPalette::Text), black);
    }
    const char* resultBoxes[] = {"Text4", "Text5", "Text6", "Text7"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(text(resultBoxes[i]), localised(results[i], locale));
    QCOMPARE(control<QLabel>("Label13")->text(), unit);
    QCOMPARE(control<QLabel>("Label15")->text(), unit);

    const char* ringShapes[] = {"Shape2", "Shape3", "Shape4"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(fill(ringShapes[i]), rings[i]);
        QCOMPARE(pixelAt(ringShapes[i]), rings[i]);
    }
    QCOMPARE(control("Shape8")->isVisible(), stripe.isValid());
    if (stripe.isValid()) {
        QCOMPARE(fill("Shape8"), stripe);
        const QRect s = control("Shape8")->geometry();
        QCOMPARE(form->grab().toImage().pixelColor(s.center()), stripe);
    }
    QCOMPARE(fill("Shape5"), gold); // the tolerance is not the calculation's
}

void Form1Test::refusal_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("inputs"); // written back, or kept as typed
    QTest::addColumn<QList<bool>>("redRows");

    QTest::newRow("zero current") << QStringList{"0,0004", "2,1", "12"}
                                  << QStringList{"0", "2,1", "12"}
                                  << QList<bool>{true, false, false};
    QTest::newRow("led equals supply") << QStringList{"20", "12", "12"}
                                       << QStringList{"20", "12", "12"}
                                       << QList<bool>{false, true, true};
    QTest::newRow("both voltages zero") << QStringList{"20", "0", "0"}
                                        << QStringList{"20", "0", "0"}
                                        << QList<bool>{false, true, true};
    QTest::newRow("negative current") << QStringList{"-0,0001", "2,1", "12"}
                                      << QStringList{"-0,001", "2,1", "12"}
                                      << QList<bool>{true, false, false};
    QTest::newRow("not a number") << QStringList{"twintig", "2,1", "12"}
                                  << QStringList{"twintig", "2,1", "12"}
                                  << QList<bool>{true, false, false};
    QTest::newRow("empty") << QStringList{"20", "", "12"} << QStringList{"20", "", "12"}
                           << QList<bool>{false, true, false};
    QTest::newRow("out of range") << QStringList{"1", "2", "1E+304"}
                                  << QStringList{"1", "2", "1E+304"}
                                  << QList<bool>{true, true, true};
}

void Form1Test::refusal()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, inputs);
    QFETCH(QList<bool>, redRows);

    make(commaLocale);
    const char* boxes[] = {"Text1", "Text2", "Text3"};
    const char* labels[3][2] = {{"Label6", "Label9"}, {"Label7", "Label10"}, {"Label8", "Label11"}};
    for (int i = 0; i < 3; ++i)
        type(boxes[i], typed[i]);

    const auto message = clickCalculate();
    QVERIFY(message);
    QCOMPARE(message->text, QStringLiteral("Dit kan niet! Verander de waardes!"));
    QCOMPARE(message->title, QStringLiteral("Ringolo"));
    QVERIFY(message->noIcon);
    QCOMPARE(message->buttons, 1);

    for (int i = 0; i < 3; ++i) {
        const QColor expected = redRows[i] ? red : black;
        QCOMPARE(text(boxes[i]), inputs[i]);
        QCOMPARE(control(boxes[i])->palette().color(QPalette::Text), expected);
        for (const char* label : labels[i])
            QCOMPARE(control(label)->palette().color(QPalette::WindowText), expected);
    }
    QCOMPARE(text("Text4"), QStringLiteral("495"));
    QCOMPARE(text("Text6"), QStringLiteral("17,7"));
    QCOMPARE(text("Text7"), QStringLiteral("175"));
    QCOMPARE(control<QLabel>("Label13")->text(), QStringLiteral("Ohm"));
    QCOMPARE(fill("Shape2"), green);
    QCOMPARE(pixelAt("Shape4"), brown);
}

void Form1Test::correctedClickTurnsRowsBlack()
{
    make(commaLocale);
    type("Text2", QStringLiteral("12"));
    QVERIFY(clickCalculate());
    QCOMPARE(control("Label7")->palette().color(QPalette::WindowText), red);
    type("Text2", QStringLiteral("2"));
    QVERIFY(!clickCalculate());
    for (const char* name : {"Label6", "Label7", "Label8", "Label9", "Label10", "Label11"})
        QCOMPARE(control(name)->palette().color(QPalette::WindowText), black);
    for (const char* name : {"Text1", "Text2", "Text3"})
        QCOMPARE(control(name)->palette().color(QPalette::Text), black);
    QCOMPARE(text("Text4"), QStringLiteral("500"));
}

void Form1Test::rowsFollowThePalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("whileOpen"); // the desktop switches palettes with the window open
    QTest::newRow("light") << QApplication::palette() << false;
    // qt6ct's "darker" colour scheme.
    QPalette dark(QColor::fromRgb(0x424245u), QColor::fromRgb(0x222020u));
    dark.setColor(QPalette::WindowText, white);
    dark.setColor(QPalette::ButtonText, white);
    dark.setColor(QPalette::Text, white);
    dark.setColor(QPalette::Base, QColor::fromRgb(0x3D3D3Du));
    QTest::newRow("dark") << dark << false;
    QTest::newRow("dark while open") << dark << true;
}

void Form1Test::rowsFollowThePalette()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, whileOpen);
    const QPalette original = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    const QColor windowText = palette.color(QPalette::WindowText);
    const QColor boxText = palette.color(QPalette::Text);

    if (!whileOpen)
        QApplication::setPalette(palette);
    make(commaLocale);
    if (whileOpen) {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents(); // the change reaches the widgets as events
    }
    const char* labels[3][2] = {{"Label6", "Label9"}, {"Label7", "Label10"}, {"Label8", "Label11"}};
    const char* boxes[] = {"Text1", "Text2", "Text3"};
    const auto checkRows = [&](const QList<bool>& redRows) {
        for (int i = 0; i < 3; ++i) {
            for (const char* label : labels[i])
                QCOMPARE(control(label)->palette().color(QPalette::WindowText),
                         redRows[i] ? red : windowText);
            QCOMPARE(control(boxes[i])->palette().color(QPalette::Text),
                     redRows[i] ? red : boxText);
        }
    };
    checkRows({false, false, false});
    if (QTest::currentTestFailed())
        return;
    // As painted: the unit of the first row is drawn in the palette's window text.
    const QImage unit = control("Label9")->grab().toImage();
    bool drawn = false;
    for (int y = 0; y < unit.height() && !drawn; ++y)
        for (int x = 0; x < unit.width() && !drawn; ++x)
            drawn = unit.pixelColor(x, y) == windowText;
    QVERIFY(drawn);

    type("Text2", QStringLiteral("13"));
    QVERIFY(clickCalculate());
    checkRows({false, true, true});
    if (QTest::currentTestFailed())
        return;
    type("Text2", QStringLiteral("2"));
    QVERIFY(!clickCalculate());
    checkRows({false, false, false});
}

void Form1Test::tooSmallResistanceKeepsResults()
{
    make(commaLocale);
    type("Text1", QStringLiteral("1"));
    type("Text2", QStringLiteral("2"));
    QVERIFY(!clickCalculate()); // 10 kilo-ohm, brown black orange
    type("Text1", QStringLiteral("100"));
    type("Text3", QStringLiteral("2,001"));
    const auto message = clickCalculate();
    QVERIFY(message);
    QCOMPARE(message->text, QStringLiteral("Fout opgetreden, te kleine weerstand"));
    QCOMPARE(text("Text3"), QStringLiteral("2,001"));
    QCOMPARE(text("Text5"), QStringLiteral("10"));
    QCOMPARE(control<QLabel>("Label15")->text(), QStringLiteral("Kilo Ohm"));
    QCOMPARE(fill("Shape4"), orange);
    QCOMPARE(control("Label8")->palette().color(QPalette::WindowText), black);
}

void Form1Test::toleranceToggle()
{
    make(commaLocale);
    auto* label = control<QLabel>("Label5");
    const QRect line = control("Line4")->geometry();
    const int fivePercentWidth = label->width();
    QCOMPARE(label->pos(), QPoint(168, 328));

    QTest::mouseClick(control("Shape5"), Qt::LeftButton); // the ring itself does nothing
    QCOMPARE(fill("Shape5"), gold);

    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(fill("Shape5"), silver);
    QCOMPARE(fill("Shape9"), white);
    QCOMPARE(pixelAt("Shape5"), silver);
    QCOMPARE(label->text(), QStringLiteral("10% (tolerantie)"));
    QVERIFY(label->width() > fivePercentWidth);
    QCOMPARE(label->width(), label->sizeHint().width());

    QVERIFY(!clickCalculate()); // a calculation leaves the tolerance alone
    QCOMPARE(fill("Shape5"), silver);

    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(fill("Shape5"), gold);
    QCOMPARE(fill("Shape9"), yellow);
    QCOMPARE(label->text(), QStringLiteral("5% (tolerantie)"));
    QCOMPARE(label->width(), fivePercentWidth);
    QCOMPARE(control("Line4")->geometry(), line);
}

void Form1Test::creditMessage()
{
    make(commaLocale);
    const QStringList before = everythingShown();
    for (int i = 0; i < 2; ++i) {
        const auto message =
            catchMessage([&] { QTest::mouseClick(control("Label19"), Qt::LeftButton); });
        QVERIFY(message);
        QCOMPARE(message->title, QStringLiteral("Ringolo"));
        QCOMPARE(message->text, QStringLiteral("Als je je LEDjes sloopt, dan is het je eigen schuld!"));
        QCOMPARE(message->buttons, 1);
    }
    QCOMPARE(everythingShown(), before);
}

void Form1Test::typingLimit()
{
    make(commaLocale);
    for (const char* box : {"Text1", "Text2", "Text3"}) {
        type(box, QStringLiteral("12345678"));
        QCOMPARE(text(box), QStringLiteral("1234567"));
    }
    // A longer text that the program writes back is shown whole, and can be shortened.
    type("Text3", QStringLiteral("1E14"));
    type("Text2", QStringLiteral("2"));
    QVERIFY(!clickCalculate());
    QCOMPARE(text("Text3"), QStringLiteral("100000000000000"));
    auto* supply = control<QLineEdit>("Text3");
    supply->setFocus();
    supply->end(false);
    QTest::keyClick(supply, Qt::Key_Backspace);
    QTest::keyClick(supply, Qt::Key_5);
    QCOMPARE(text("Text3"), QStringLiteral("10000000000000"));
    // A paste over part of it is held to its length in characters.
    const QString smiley = QStringLiteral("\U0001F600");
    supply->setSelection(12, 2);
    QApplication::clipboard()->setText(smiley + smiley + smiley);
    QTest::keyClick(supply, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text("Text3"), QStringLiteral("100000000000") + smiley + smiley);
}

void Form1Test::resultBoxesAreReadOnlyButCopyable()
{
    make(commaLocale);
    for (const char* box : {"Text4", "Text5", "Text6", "Text7"}) {
        auto* edit = control<QLineEdit>(box);
        const QString before = edit->text();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("9"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), before);
        QCOMPARE(edit->focusPolicy(), Qt::ClickFocus);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), before);
    }
}

void Form1Test::tabPath_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<QStringList>("path"); // from the current box, where the window starts

    QTest::newRow("Tab") << int(Qt::Key_Tab) << false
                         << QStringList{"Text2", "Text3", "Command1", "Label5", "Label19", "More", "Text1"};
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << false
                               << QStringList{"More", "Label19", "Label5", "Command1", "Text3", "Text2", "Text1"};
    QTest::newRow("Tab, panel open")
        << int(Qt::Key_Tab) << true
        << QStringList{"Text2", "Text3", "Command1", "Label5", "Label19", "More", "Series", "LedCount", "Text1"};
    QTest::newRow("Shift+Tab, panel open")
        << int(Qt::Key_Backtab) << true
        << QStringList{"LedCount", "Series", "More", "Label19", "Label5", "Command1", "Text3", "Text2", "Text1"};
}

void Form1Test::tabPath()
{
    QFETCH(int, key);
    QFETCH(bool, panelOpen);
    QFETCH(QStringList, path);

    make(commaLocale);
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    if (panelOpen)
        clickMore();
    QCOMPARE(QApplication::focusWidget(), control("Text1"));
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    QStringList visited;
    for (qsizetype i = 0; i < path.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, path);
}

void Form1Test::enterDoesNotCalculate()
{
    make(commaLocale);
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    type("Text1", QStringLiteral("2"));
    for (const char* focused : {"Text1", "Command1"}) {
        control(focused)->setFocus(Qt::TabFocusReason);
        const auto message = catchMessage([&] {
            QTest::keyClick(control(focused), Qt::Key_Return);
            QTest::keyClick(control(focused), Qt::Key_Enter, Qt::KeypadModifier);
        });
        QVERIFY2(!message, focused);
        QCOMPARE(text("Text4"), QStringLiteral("495")); // not calculated
    }

    QVERIFY(!catchMessage([&] { QTest::keyClick(control("Command1"), Qt::Key_Space); }));
    QCOMPARE(text("Text4"), QStringLiteral("4,95"));
}

void Form1Test::captionKeys_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("repeats"); // the key held down: this many presses more
    QTest::addColumn<bool>("clicks"); // once: the tolerance switches, or the credit opens once

    QTest::newRow("tolerance, Space") << "Label5" << int(Qt::Key_Space) << 0 << 0 << true;
    QTest::newRow("tolerance, Return") << "Label5" << int(Qt::Key_Return) << 0 << 0 << true;
    QTest::newRow("tolerance, keypad Enter")
        << "Label5" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << true;
    QTest::newRow("tolerance, Return held") << "Label5" << int(Qt::Key_Return) << 0 << 3 << true;
    QTest::newRow("tolerance, Space held") << "Label5" << int(Qt::Key_Space) << 0 << 3 << true;
    QTest::newRow("tolerance, Ctrl+Space") << "Label5" << int(Qt::Key_Space) << int(Qt::ControlModifier) << 0 << false;
    QTest::newRow("tolerance, a letter") << "Label5" << int(Qt::Key_A) << 0 << 0 << false;
    QTest::newRow("credit, Space") << "Label19" << int(Qt::Key_Space) << 0 << 0 << true;
    QTest::newRow("credit, Return") << "Label19" << int(Qt::Key_Return) << 0 << 0 << true;
    QTest::newRow("credit, keypad Enter")
        << "Label19" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << true;
}

void Form1Test::captionKeys()
{
    QFETCH(QString, caption);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);
    QFETCH(bool, clicks);

    make(commaLocale);
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget* target = control(qPrintable(caption));
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    const QString typed = key == Qt::Key_Space ? QStringLiteral(" ")
                          : key == Qt::Key_A   ? QStringLiteral("a")
                                               : QStringLiteral("\r");
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, key, mods, typed, autoRepeat);
        QApplication::sendEvent(target, &event);
    };
    int messages = 0;
    for (int i = 0; i < 2; ++i) { // the second time undoes the first, or opens the credit again
        const auto message = catchMessage([&] {
            send(QEvent::KeyPress, false);
            for (int r = 0; r < repeats; ++r) { // as X sends a held key
                send(QEvent::KeyRelease, true);
                send(QEvent::KeyPress, true);
            }
            send(QEvent::KeyRelease, false);
        });
        if (message) {
            ++messages;
            QCOMPARE(message->text, QStringLiteral("Als je je LEDjes sloopt, dan is het je eigen schuld!"));
        }
        const bool switched = clicks && caption == QLatin1String("Label5") && i == 0;
        QCOMPARE(fill("Shape5"), switched ? silver : gold);
        QCOMPARE(control<QLabel>("Label5")->text(),
                 switched ? QStringLiteral("10% (tolerantie)") : QStringLiteral("5% (tolerantie)"));
    }
    QCOMPARE(messages, clicks && caption == QLatin1String("Label19") ? 2 : 0);
}

namespace {

// How many sides of the part of `w` that its window shows are drawn at least a third in `ink`.
int sidesFramedIn(QWidget* w, const QColor& ink)
{
    const QImage image = w->grab().toImage();
    const QRect shown = w->rect() & QRect(w->mapFromParent(QPoint(0, 0)), w->parentWidget()->size());
    const auto inked = [&](QPoint from, QPoint step, int length) {
        int count = 0;
        for (int i = 0; i < length; ++i)
            count += image.pixelColor(from + i * step) == ink;
        return 3 * count >= length;
    };
    return inked(shown.topLeft(), {1, 0}, shown.width()) +
           inked(shown.bottomLeft(), {1, 0}, shown.width()) +
           inked(shown.topLeft(), {0, 1}, shown.height()) +
           inked(shown.topRight(), {0, 1}, shown.height());
}

} // namespace

void Form1Test::captionFocusMark_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::palette();
    QPalette dark(QColor::fromRgb(0x424245u), QColor::fromRgb(0x222020u)); // qt6ct's "darker"
    dark.setColor(QPalette::WindowText, white);
    QTest::newRow("dark") << dark;
}

void Form1Test::captionFocusMark()
{
    QFETCH(QPalette, palette);
    const QPalette original = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    QApplication::setPalette(palette);
    make(commaLocale);
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QColor ink = palette.color(QPalette::WindowText);

    for (const char* name : {"Label5", "Label19"}) {
        QWidget* caption = control(name);
        QCOMPARE(sidesFramedIn(caption, ink), 0);
        caption->setFocus(Qt::TabFocusReason);
        QCOMPARE(sidesFramedIn(caption, ink), 4);
        // A click does what it does and leaves the focus in the box: no mark.
        control("Text2")->setFocus(Qt::TabFocusReason);
        const QStringList before = everythingShown();
        if (QLatin1String(name) == QLatin1String("Label5")) {
            QTest::mouseClick(caption, Qt::LeftButton);
            QTest::mouseClick(caption, Qt::LeftButton);
        } else {
            QVERIFY(catchMessage([&] { QTest::mouseClick(caption, Qt::LeftButton); }));
            QApplication::setActiveWindow(form.get()); // the platform here hands it back to none
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        }
        QCOMPARE(QApplication::focusWidget(), control("Text2"));
        QCOMPARE(sidesFramedIn(caption, ink), 0);
        QCOMPARE(everythingShown(), before);
    }
}

void Form1Test::resizingMovesNothing()
{
    make(commaLocale);
    const QStringList before = everythingShown();
    QList<QRect> geometries;
    for (const QWidget* w : form->findChildren<QWidget*>())
        geometries << w->geometry();
    for (const QSize size : {QSize(700, 600), QSize(200, 150)}) {
        form->resize(size);
        QCoreApplication::processEvents();
        QList<QRect> now;
        for (const QWidget* w : form->findChildren<QWidget*>())
            now << w->geometry();
        QCOMPARE(now, geometries);
    }
    QCOMPARE(everythingShown(), before);
}

void Form1Test::qtWordsInDutch_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("menu"); // a result box's context menu, without separators

    QTest::newRow("Qt's Dutch") << QLibraryInfo::path(QLibraryInfo::TranslationsPath) << true
                                << QStringList{"&Kopiëren\tCtrl+C", "Alles selecteren\tCtrl+A"};
    QTest::newRow("no translation") << QDir(QDir::tempPath()).filePath("ringolo-no-such-folder")
                                    << false
                                    << QStringList{"&Copy\tCtrl+C", "Select All\tCtrl+A"};
}

void Form1Test::qtWordsInDutch()
{
    QFETCH(QString, folder);
    QFETCH(bool, installed);
    QFETCH(QStringList, menu);

    const std::unique_ptr<QTranslator> translator(ringolo::window::installQtDutch(folder));
    QCOMPARE(translator != nullptr, installed);
    make(commaLocale);
    const std::unique_ptr<QMenu> contextMenu(control<QLineEdit>("Text4")->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : contextMenu->actions())
        if (!action->isSeparator())
            entries << action->text();
    QCOMPARE(entries, menu);

    // Qt's Dutch for the message box's button is "OK" as well.
    QMessageBox box(form.get());
    box.setStandardButtons(QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
}

void Form1Test::openMessageBlocksTheBus_data()
{
    QTest::addColumn<QString>("opener");  // pressed through the bus: the box it opens
    QTest::addColumn<QString>("control"); // what the bus then tries, while the box is open
    QTest::addColumn<QString>("action");  // "press", or an edit of editThroughBus

    QTest::newRow("credit label twice") << "Label19" << "Label19" << "press";
    QTest::newRow("refused Bereken twice") << "Command1" << "Command1" << "press";
    QTest::newRow("Bereken under the credit") << "Label19" << "Command1" << "press";
    QTest::newRow("credit under the refusal") << "Command1" << "Label19" << "press";
    QTest::newRow("tolerance") << "Label19" << "Label5" << "press";
    QTest::newRow("insert into an input") << "Label19" << "Text1" << "insert";
    QTest::newRow("replace an input") << "Command1" << "Text3" << "replace";
    QTest::newRow("delete from an input") << "Label19" << "Text2" << "delete";
    QTest::newRow("write an input's value") << "Label19" << "Text1" << "value";
}

void Form1Test::openMessageBlocksTheBus()
{
    QFETCH(QString, opener);
    QFETCH(QString, control);
    QFETCH(QString, action);

    make(commaLocale);
    type("Text2", QStringLiteral("12")); // refused: the LED voltage equals the supply
    const WhileOpen seen = whileMessageOpen(
        [&] { pressThroughBus(this->control(qPrintable(opener))); },
        [&] {
            QWidget* target = this->control(qPrintable(control));
            if (action == QLatin1String("press"))
                pressThroughBus(target);
            else
                editThroughBus(target, action, QStringLiteral("5"));
        });
    QCOMPARE(seen.mostBoxes, 1);
    QVERIFY(!seen.shownAtOpen.isEmpty());
    QCOMPARE(seen.shownBeforeClose, seen.shownAtOpen);
    QCOMPARE(messageBoxesOpen(), 0);

    // Once the box is closed the window answers the bus again.
    pressThroughBus(this->control("Label5"));
    QTRY_COMPARE(fill("Shape5"), silver);
}

void Form1Test::resultBoxesRefuseBusEdits_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("insert") << "insert";
    QTest::newRow("replace") << "replace";
    QTest::newRow("delete") << "delete";
    QTest::newRow("value") << "value";
}

void Form1Test::resultBoxesRefuseBusEdits()
{
    QFETCH(QString, operation);

    make(commaLocale);
    for (const char* name : {"Text4", "Text5", "Text6", "Text7"}) {
        auto* box = control<QLineEdit>(name);
        const QString before = box->text();
        editThroughBus(box, operation, QStringLiteral("9"));
        QCOMPARE(box->text(), before);
        QVERIFY(accessibleOf(box)->state().readOnly);
    }
    // The program's own writes still land.
    QVERIFY(!clickCalculate());
    QCOMPARE(text("Text6"), QStringLiteral("17,67"));
}

void Form1Test::editsCountCharacters_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("before"); // typed first, with the cursor left at its end
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");

    const QString smiley = QStringLiteral("\U0001F600");      // two UTF-16 units
    const QString accented = QStringLiteral("e\u0301");       // e and a combining acute
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    struct Row {
        const char* name;
        Entry entry;
        const char* before;
        QString input, after;
    };
    const Row rows[] = {
        {"typed smiley as seventh", Entry::Typed, "123456", smiley, "123456" + smiley},
        {"typed smiley as eighth", Entry::Typed, "1234567", smiley, "1234567"},
        {"pasted two smileys after six", Entry::Pasted, "123456", smiley + smiley,
         "123456" + smiley},
        {"pasted two smileys after five", Entry::Pasted, "12345", smiley + smiley,
         "12345" + smiley + smiley},
        {"pasted accent as seventh", Entry::Pasted, "123456", accented, "123456" + accented},
        {"pasted family as seventh", Entry::Pasted, "123456", family, "123456" + family},
        {"pasted long text cut", Entry::Pasted, "", "1234" + smiley + "5678",
         "1234" + smiley + "56"},
        {"pasted half a pair", Entry::Pasted, "1", QString(QChar(0xD83D)) + "2", "12"},
        {"bus smiley as seventh", Entry::Bus, "123456", smiley, "123456" + smiley},
        {"bus eight digits", Entry::Bus, "", "12345678", "1234567"},
        {"bus half a pair", Entry::Bus, "12", QString(QChar(0xDE00)), "12"},
        {"pasted line feed", Entry::Pasted, "", "12\n", "12"},
        {"pasted carriage return", Entry::Pasted, "", "12\r\n", "12"},
        {"pasted tabs", Entry::Pasted, "", "\t2,5\t\n", "2,5"},
        {"pasted breaks first", Entry::Pasted, "1", "\r\n2", "12"},
        {"pasted only a break", Entry::Pasted, "12", "\n", "12"},
        {"bus line feed", Entry::Bus, "", "20\n", "20"},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.entry << QString(r.before) << r.input << r.after;
}

void Form1Test::editsCountCharacters()
{
    QFETCH(Entry, entry);
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QString, after);

    make(commaLocale);
    auto* box = control<QLineEdit>("Text1");
    type("Text1", before);
    switch (entry) {
    case Entry::Typed: // one key press that yields the whole text, as a keyboard layout does
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, input, Qt::NoModifier);
        break;
    case Entry::Pasted:
        QApplication::clipboard()->setText(input);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Bus:
        if (before.isEmpty())
            editThroughBus(box, QStringLiteral("replace"), input);
        else
            editThroughBus(box, QStringLiteral("insert"), input);
        break;
    }
    QCOMPARE(box->text(), after);

    // What is left is read as usual.
    if (after == QLatin1String("12") || after == QLatin1String("2,5")) {
        type("Text2", QStringLiteral("2"));
        type("Text3", QStringLiteral("12"));
        QVERIFY(!clickCalculate());
    }
}

void Form1Test::describedForScreenReaders()
{
    make(commaLocale);
    struct Box {
        const char* name;
        const char* accessibleName;
        const char* unit;
    };
    const Box boxes[] = {
        {"Text1", "Geef de gewenste LEDstroom:", "mA"},
        {"Text2", "Geef de werkspanning van de LED:", "Volt"},
        {"Text3", "Geef de spanning van de voeding:", "Volt"},
        {"Text4", "De exacte weerstand moet zijn:", "Ohm"},
        {"Text5", "De naar boven afgeronde E12 waarde is:", "Ohm"},
        {"Text6", "De stroom bij die E12 weerstand bedraagt:", "mA"},
        {"Text7", "Het gedissipeerd vermogen door weerstand:", "mW"},
    };
    for (const Box& b : boxes) {
        QAccessibleInterface* iface = accessibleOf(control(b.name));
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), QString(b.accessibleName));
        QCOMPARE(iface->text(QAccessible::Description), QString(b.unit));
    }
    // A magnifier finds each character where it is drawn.
    auto* current = control<QLineEdit>("Text1");
    QAccessibleTextInterface* textOf = accessibleOf(current)->textInterface();
    const QRect shown(current->mapToGlobal(QPoint(0, 0)), current->size());
    for (int offset : {0, 1}) {
        const QRect character = textOf->characterRect(offset);
        QVERIFY(shown.contains(character));
        QCOMPARE(textOf->offsetAtPoint(character.center() - QPoint(character.width() / 4, 0)),
                 offset);
    }
    for (const char* label : {"Label5", "Label19"})
        QCOMPARE(accessibleOf(control(label))->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
    QCOMPARE(accessibleOf(control("Label19"))->text(QAccessible::Name),
             QStringLiteral("Korvanti maakt het"));

    const auto describes = [&](const char* code) {
        QCOMPARE(accessibleOf(control("Shape1"))->text(QAccessible::Name),
                 QStringLiteral("Weerstand"));
        QCOMPARE(accessibleOf(control("Shape1"))->text(QAccessible::Description), QString(code));
        for (const char* shape : {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5", "Shape6",
                                  "Shape7", "Shape8", "Shape9"})
            QCOMPARE(control(shape)->toolTip(), QString(code));
    };
    describes("groen, blauw, bruin, goud");
    type("Text1", QStringLiteral("2"));
    type("Text2", QStringLiteral("2"));
    QVERIFY(!clickCalculate());
    describes("groen, blauw, rood, goud");
    for (const char* box : {"Text4", "Text5"})
        QCOMPARE(accessibleOf(control(box))->text(QAccessible::Description),
                 QStringLiteral("Kilo Ohm"));
    QCOMPARE(accessibleOf(control("Text6"))->text(QAccessible::Description), QStringLiteral("mA"));
    QTest::mouseClick(control("Label5"), Qt::LeftButton);
    describes("groen, blauw, rood, zilver");
}

void Form1Test::windowIcon()
{
    make(commaLocale);
    // Set once the first frame is painted, from the four pixel sets made at build time.
    QTRY_VERIFY(!form->windowIcon().isNull());
    QCOMPARE(form->windowIcon().availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)}));
    for (const int side : {16, 32, 48, 64}) {
        const QImage image = form->windowIcon().pixmap(QSize(side, side)).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        int opaque = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                opaque += image.pixelColor(x, y).alpha() == 255;
        QVERIFY2(opaque > 0, qPrintable(QString::number(side)));
    }
}

void Form1Test::panelToggles_data()
{
    QTest::addColumn<QString>("how");
    for (const char* how : {"click", "Space", "Return", "keypad Enter", "bus"})
        QTest::newRow(how) << QString(how);
}

// Open and closed again, the window is the one it was, to the pixel; the caption tells a screen
// reader which of the two it is.
void Form1Test::panelToggles()
{
    QFETCH(QString, how);
    make(commaLocale);
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* more = control<ringolo::window::ClickableLabel>("More");
    if (how != QLatin1String("click") && how != QLatin1String("bus"))
        more->setFocus(Qt::TabFocusReason);
    const auto toggle = [&] {
        if (how == QLatin1String("click"))
            clickMore();
        else if (how == QLatin1String("bus"))
            pressThroughBus(more);
        else if (how == QLatin1String("Space"))
            QTest::keyClick(more, Qt::Key_Space);
        else if (how == QLatin1String("Return"))
            QTest::keyClick(more, Qt::Key_Return);
        else
            QTest::keyClick(more, Qt::Key_Enter, Qt::KeypadModifier);
    };
    // Expanded, collapsed, or neither (not expandable at all).
    const auto expanded = [&] {
        const QAccessible::State state = accessibleOf(more)->state();
        return state.expandable && state.expanded && !state.collapsed;
    };
    const auto collapsed = [&] {
        const QAccessible::State state = accessibleOf(more)->state();
        return state.expandable && state.collapsed && !state.expanded;
    };

    const QImage before = form->grab().toImage();
    const QStringList shownBefore = everythingShown();
    QVERIFY(collapsed());
    for (int round = 0; round < 2; ++round) { // the second opening finds the panel built
        toggle();
        QTRY_VERIFY(panelOpen());
        QCOMPARE(form->size(), QSize(823, 353));
        QVERIFY(expanded());
        QCOMPARE(text("AboveValue"), QStringLiteral("560"));
        toggle();
        QTRY_VERIFY(!panelOpen());
        QCOMPARE(form->size(), QSize(371, 353));
        QVERIFY(collapsed());
        QCOMPARE(form->grab().toImage(), before);
    }
    // The panel's controls come after the window's, every one hidden.
    const QStringList shownAfter = everythingShown();
    QCOMPARE(shownAfter.first(shownBefore.size()), shownBefore);
    for (const QString& line : shownAfter.sliced(shownBefore.size()))
        QVERIFY2(line.contains(QLatin1String(" hidden ")), qPrintable(line));
}

void Form1Test::panelControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in the window's pixels

    struct Row {
        const char* name;
        QRect geometry;
    };
    const Row rows[] = {
        {"SeriesPrompt", {379, 24, 129, 25}}, {"Series", {512, 16, 80, 25}},
        {"LedCount", {512, 40, 49, 25}},      {"MoreExact", {512, 64, 80, 25}},
        {"MoreMessage", {379, 92, 436, 26}},  {"BelowTitle", {512, 122, 153, 17}},
        {"AboveValue", {666, 140, 80, 25}},   {"AboveCode", {512, 308, 203, 25}},
        {"AboveBody", {730, 308, 81, 25}},    {"AboveRing5", {794, 308, 9, 25}},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << QString(r.name) << r.geometry;
}

void Form1Test::panelControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    make(commaLocale);
    clickMore();
    const QWidget* w = control(qPrintable(name));
    QVERIFY(w->isVisible());
    QCOMPARE(QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()), geometry);
    QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("Liberation Sans"));
}

void Form1Test::panelAnswers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("typed"); // with a decimal comma
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("leds");
    QTest::addColumn<bool>("tenPercent"); // the tolerance caption clicked once the panel is open
    QTest::addColumn<QStringList>("shown"); // as panelShown(), numbers with a decimal comma
    QTest::addColumn<QList<QColor>>("rings"); // the five places; invalid: empty
    QTest::addColumn<QList<QColor>>("stripes");

    struct Row {
        const char* name;
        QStringList typed;
        const char* series;
        const char* leds;
        bool tenPercent;
        QStringList shown;
        QList<QColor> rings, stripes;
    };
    // The rules' own table's rows (tests/calc/MorePanelTest.cpp).
    const Row rows[] = {
        {"E12, the window's example", {"20", "2,1", "12"}, "E12", "1", false,
         {"495", "Ohm", "",
          "470", "21,06", "208,49", "0,5 W", "20,06", "22,17", "geel, violet, bruin, goud", "Ohm",
          "560", "17,67", "174,93", "0,5 W", "16,83", "18,6", "groen, blauw, bruin, goud", "Ohm"},
         {green, blue, brown, {}, gold}, {{}, {}, {}, {}, yellow}},
        {"E24", {"20", "2,1", "12"}, "E24", "1", false,
         {"495", "Ohm", "",
          "470", "21,06", "208,49", "0,5 W", "20,06", "22,17", "geel, violet, bruin, goud", "Ohm",
          "510", "19,41", "192,15", "0,5 W", "18,48", "20,43", "groen, bruin, bruin, goud", "Ohm"},
         {green, QColor::fromRgb(0x804000u), brown, {}, gold}, {{}, {}, {}, {}, yellow}},
        {"three LEDs in E96", {"20", "2", "12"}, "E96", "3", false,
         {"300", "Ohm", "",
          "294", "20,4", "122,4", "0,25 W", "20,2", "20,61", "rood, wit, geel, zwart, bruin", "Ohm",
          "301", "19,93", "119,58", "0,25 W", "19,73", "20,13", "oranje, zwart, bruin, zwart, bruin", "Ohm"},
         {orange, black, brown, black, brown}, {{}, {}, {}, {}, {}}},
        {"10 % in E12", {"20", "2,1", "12"}, "E12", "1", true,
         {"495", "Ohm", "",
          "470", "21,06", "208,49", "0,5 W", "19,14", "23,4", "geel, violet, bruin, zilver", "Ohm",
          "560", "17,67", "174,93", "0,5 W", "16,07", "19,64", "groen, blauw, bruin, zilver", "Ohm"},
         {green, blue, brown, {}, silver}, {{}, {}, {}, {}, white}},
        {"multiplier above 6", {"0,001", "2", "102"}, "E12", "1", false,
         {"100000", "Kilo Ohm", "",
          "100000", "0", "0", "0,125 W", "0", "0", "bruin, zwart, buiten bereik, goud", "Kilo Ohm",
          "100000", "0", "0", "0,125 W", "0", "0", "bruin, zwart, buiten bereik, goud", "Kilo Ohm"},
         {brown, black, outOfRange, {}, gold}, {{}, {}, {}, {}, yellow}},
    };
    for (const Row& r : rows)
        for (const auto& [localeName, locale] :
             {std::pair{"comma", commaLocale}, std::pair{"point", pointLocale}})
            QTest::addRow("%s, %s", r.name, localeName)
                << locale << r.typed << QString(r.series) << QString(r.leds) << r.tenPercent
                << r.shown << r.rings << r.stripes;
}

void Form1Test::panelAnswers()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, typed);
    QFETCH(QString, series);
    QFETCH(QString, leds);
    QFETCH(bool, tenPercent);
    QFETCH(QStringList, shown);
    QFETCH(QList<QColor>, rings);
    QFETCH(QList<QColor>, stripes);

    make(locale);
    const char* boxes[] = {"Text1", "Text2", "Text3"};
    for (int i = 0; i < 3; ++i)
        type(boxes[i], localised(typed[i], locale));
    QVERIFY(!clickCalculate());
    clickMore();
    control<QComboBox>("Series")->setCurrentText(series);
    type("LedCount", leds);
    if (tenPercent)
        QTest::mouseClick(control("Label5"), Qt::LeftButton);

    QStringList expected;
    for (const QString& t : shown) // the colour words keep their commas
        expected << (t.contains(QLatin1String(", ")) ? t : localised(t, locale));
    QCOMPARE(panelShown(), expected);
    if (series == QLatin1String("E12") && leds == QLatin1String("1"))
        QCOMPARE((QStringList{text("AboveValue"), text("AboveCurrent"), text("AbovePower")}),
                 (QStringList{text("Text5"), text("Text6"), text("Text7")}));

    const QImage image = form->grab().toImage();
    for (int i = 0; i < 5; ++i) {
        const QString place = QString::number(i + 1);
        const auto* ring = control<Shape>(qPrintable(QLatin1String("AboveRing") + place));
        const auto* stripe = control<Shape>(qPrintable(QLatin1String("AboveStripe") + place));
        QCOMPARE(ring->isVisible(), rings[i].isValid());
        QCOMPARE(stripe->isVisible(), stripes[i].isValid());
        const QPoint origin = ring->mapTo(form.get(), QPoint(0, 0));
        if (rings[i].isValid())
            QCOMPARE(image.pixelColor(origin + QPoint(2, ring->height() / 2)), rings[i]);
        if (stripes[i].isValid())
            QCOMPARE(image.pixelColor(stripe->mapTo(form.get(), stripe->rect().center())), stripes[i]);
    }
    // The resistor is named, and shows as its tooltip, the colours in words.
    const QString words = shown[18 - 1];
    QCOMPARE(accessibleOf(control("AboveBody"))->text(QAccessible::Name), words);
    for (const char* part : {"AboveBody", "AboveLeadLeft", "AboveRing1", "AboveRing5"})
        QCOMPARE(control(part)->toolTip(), words);
}

void Form1Test::panelEmpties_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("leds");
    QTest::addColumn<bool>("countRed");
    QTest::addColumn<QString>("message");

    QTest::newRow("no LEDs") << QStringList{"20", "2,1", "12"} << "0" << true << "";
    QTest::newRow("no count") << QStringList{"20", "2,1", "12"} << "" << true << "";
    QTest::newRow("Bereken refused") << QStringList{"0", "2,1", "12"} << "1" << false << "";
    QTest::newRow("resistance too small") << QStringList{"20", "2", "2,0001"} << "1" << false << "";
    QTest::newRow("supply too low for six")
        << QStringList{"20", "2", "12"} << "6" << false
        << "De voeding is te laag voor deze LEDs: kies een hogere spanning of minder LEDs.";
}

// Each empties the outputs, and a good count after an accepted Bereken fills them again.
void Form1Test::panelEmpties()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, leds);
    QFETCH(bool, countRed);
    QFETCH(QString, message);

    make(commaLocale);
    clickMore();
    const QStringList filled = panelShown();
    QCOMPARE(filled[0], QStringLiteral("495"));
    const char* boxes[] = {"Text1", "Text2", "Text3"};
    for (int i = 0; i < 3; ++i)
        type(boxes[i], typed[i]);
    catchMessage([&] { QTest::mouseClick(control("Command1"), Qt::LeftButton); });
    type("LedCount", leds);

    QStringList empty(filled.size());
    empty[2] = message;
    QCOMPARE(panelShown(), empty);
    QCOMPARE(control("LedCountPrompt")->palette().color(QPalette::WindowText), countRed ? red : black);
    for (int i = 1; i <= 5; ++i)
        QVERIFY(!control(qPrintable(QStringLiteral("AboveRing%1").arg(i)))->isVisible());
    QCOMPARE(control("AboveBody")->toolTip(), QString());

    const QStringList initial{"20", "2,1", "12"};
    for (int i = 0; i < 3; ++i)
        type(boxes[i], initial[i]);
    QVERIFY(!clickCalculate());
    type("LedCount", QStringLiteral("1"));
    QCOMPARE(panelShown(), filled);
    QCOMPARE(control("LedCountPrompt")->palette().color(QPalette::WindowText), black);
}

void Form1Test::panelCountTakesDigits()
{
    make(commaLocale);
    clickMore();
    auto* count = control<QLineEdit>("LedCount");
    type("LedCount", QStringLiteral("a3-,45"));
    QCOMPARE(count->text(), QStringLiteral("34"));
    count->selectAll();
    QApplication::clipboard()->setText(QStringLiteral(" é1x2\t"));
    QTest::keyClick(count, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(count->text(), QStringLiteral("12"));
    editThroughBus(count, QStringLiteral("replace"), QStringLiteral("٣7"));
    QCOMPARE(count->text(), QStringLiteral("7"));
}

void Form1Test::panelRemembersChoices()
{
    make(commaLocale);
    clickMore();
    control<QComboBox>("Series")->setCurrentText(QStringLiteral("E24"));
    type("LedCount", QStringLiteral("2"));
    const QStringList chosen = panelShown();

    make(commaLocale);
    QVERIFY(!form->findChild<QWidget*>(QStringLiteral("Series"))); // opens closed, as always
    QCOMPARE(form->size(), QSize(371, 353));
    clickMore();
    QCOMPARE(control<QComboBox>("Series")->currentText(), QStringLiteral("E24"));
    QCOMPARE(text("LedCount"), QStringLiteral("2"));
    QCOMPARE(panelShown(), chosen);
}

void Form1Test::panelRestoresSettings_data()
{
    QTest::addColumn<QVariant>("series"); // invalid: none remembered
    QTest::addColumn<QVariant>("leds");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("count");

    QTest::newRow("none") << QVariant() << QVariant() << "E12" << "1";
    QTest::newRow("remembered") << QVariant("E192") << QVariant("42") << "E192" << "42";
    QTest::newRow("unknown series") << QVariant("E13") << QVariant("3") << "E12" << "3";
    QTest::newRow("series in lower case") << QVariant("e24") << QVariant("3") << "E12" << "3";
    QTest::newRow("series with a space") << QVariant("E24 ") << QVariant("3") << "E12" << "3";
    QTest::newRow("a long count") << QVariant("E6") << QVariant("1234") << "E6" << "12";
    QTest::newRow("letters in the count") << QVariant("E6") << QVariant("x7y") << "E6" << "7";
    QTest::newRow("an empty count") << QVariant("E6") << QVariant("") << "E6" << "";
    QTest::newRow("a number, not text") << QVariant(48) << QVariant(5) << "E12" << "5";
}

void Form1Test::panelRestoresSettings()
{
    QFETCH(QVariant, series);
    QFETCH(QVariant, leds);
    QFETCH(QString, chosen);
    QFETCH(QString, count);
    {
        QSettings written = settings();
        if (series.isValid())
            written.setValue(QStringLiteral("Series"), series);
        if (leds.isValid())
            written.setValue(QStringLiteral("LedCount"), leds);
    }
    make(commaLocale);
    clickMore();
    QCOMPARE(control<QComboBox>("Series")->currentText(), chosen);
    QCOMPARE(text("LedCount"), count);
    QCOMPARE(control("LedCountPrompt")->palette().color(QPalette::WindowText),
             count.isEmpty() ? red : black);
}

void Form1Test::panelDescribedForScreenReaders()
{
    make(commaLocale);
    clickMore();
    struct Described {
        const char* name;
        QAccessible::Role role;
        const char* accessibleName;
        const char* description;
    };
    // A choice is named by its choice, here as on the bus; its prompt labels it.
    QAccessibleInterface* series = accessibleOf(control("Series"));
    QCOMPARE(series->role(), QAccessible::ComboBox);
    QCOMPARE(series->text(QAccessible::Name), QStringLiteral("E12"));
    const auto labels = series->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("Reeks:"));
    const Described described[] = {
        {"LedCount", QAccessible::EditableText, "LEDs in serie:", ""},
        {"MoreExact", QAccessible::EditableText, "Exacte weerstand:", "Ohm"},
        {"BelowValue", QAccessible::EditableText, "Waarde: Naar beneden", "Ohm"},
        {"AboveCurrent", QAccessible::EditableText, "Stroom (mA): Naar boven", ""},
        {"AboveCurrentHigh", QAccessible::EditableText, "Hoogste stroom (mA): Naar boven", ""},
        {"BelowCode", QAccessible::EditableText, "Kleuren naar beneden:", ""},
    };
    for (const Described& d : described) {
        QAccessibleInterface* iface = accessibleOf(control(d.name));
        QCOMPARE(iface->role(), d.role);
        QCOMPARE(iface->text(QAccessible::Name), QString(d.accessibleName));
        QCOMPARE(iface->text(QAccessible::Description), QString(d.description));
    }
    // The outputs are the result boxes' kind: read-only, copyable, reached by a click only.
    for (const char* output : {"MoreExact", "BelowValue", "AboveRating", "AboveCode"}) {
        auto* box = control<QLineEdit>(output);
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->focusPolicy(), Qt::ClickFocus);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), box->text());
    }
    // A unit that changes describes its box anew.
    type("Text1", QStringLiteral("2"));
    type("Text2", QStringLiteral("2"));
    QVERIFY(!clickCalculate());
    QCOMPARE(accessibleOf(control("AboveValue"))->text(QAccessible::Description),
             QStringLiteral("Kilo Ohm"));
}

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
