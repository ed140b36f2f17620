// The box's side of the edit rule: the span each kind of edit replaces, found from what the box
// reports, and positions carried between UTF-16 and the rule's bytes. The rule itself has its
// own tables (tests/edit/).
#include "window/InputBox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "edit/EditRule.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

using ringolo::window::InputBox;

namespace {

// A box's text with its selection marked, "1[23]4", or its cursor, "12|34".
struct Marked {
    QString text;
    int from, to;
};

Marked unmark(QString marked)
{
    const int caret = static_cast<int>(marked.indexOf(u'|'));
    if (caret >= 0)
        return {marked.remove(caret, 1), caret, caret};
    const int from = static_cast<int>(marked.indexOf(u'[')), to = static_cast<int>(marked.indexOf(u']'));
    if (from < 0 || to < 0)
        qFatal("no span in %s", qPrintable(marked));
    marked.remove(to, 1);
    marked.remove(from, 1);
    return {marked, from, to - 1};
}

// Pieces of the generated edits: characters of every UTF-8 length, at their edges, a joiner, a
// combining mark, a line break, and the two halves of a pair alone (the last two).
struct Piece {
    QString units;
    std::string bytes; // its UTF-8; a lone half has none
};
const std::vector<Piece> pieces = {
    {"1", "1"}, {"\u007F", "\x7F"}, {"\u0080", "\xC2\x80"}, {"\u00E9", "\xC3\xA9"},
    {"\u0301", "\xCC\x81"}, {"\u07FF", "\xDF\xBF"}, {"\u0800", "\xE0\xA0\x80"},
    {"\u200D", "\xE2\x80\x8D"}, {"\uFFFF", "\xEF\xBF\xBF"},
    {"\U00010000", "\xF0\x90\x80\x80"}, {"\U0001F468", "\xF0\x9F\x91\xA8"},
    {"\U0010FFFF", "\xF4\x8F\xBF\xBF"}, {"\n", "\n"},
    {QString(QChar(0xD83D)), ""}, {QString(QChar(0xDE00)), ""},
};

// Up to `most` pieces; lone halves only when `halves`.
std::vector<const Piece*> pickPieces(std::mt19937& random, std::size_t most, bool halves)
{
    const std::size_t choices = pieces.size() - (halves ? 0 : 2);
    std::vector<const Piece*> chosen(random() % (most + 1));
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        chosen[i] = &pieces[random() % choices];
        // Two lone halves in a row would be a pair after all.
        if (i > 0 && chosen[i - 1] == &pieces[pieces.size() - 2] && chosen[i] == &pieces.back())
            chosen[i] = &pieces[0];
    }
    return chosen;
}

// How many generated edits a table runs: RINGOLO_EDIT_TABLE, for a longer run, or `usual`.
int tableSize(int usual)
{
    const int asked = qEnvironmentVariableIntValue("RINGOLO_EDIT_TABLE");
    return asked > 0 ? asked : usual;
}

const QString smiley = QStringLiteral("\U0001F600");
const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");

// One generated edit, in UTF-8 for the rule and in UTF-16 for the box.
struct RuleEdit {
    const std::string& text;
    std::size_t from, to;
    const std::string& inserted;
};
struct BoxEdit {
    const QString& text;
    int from, to;
    const QString& inserted;
};

// Empty when the box holds what the rule makes of the edit, text and caret; otherwise what differs.
QString differsFromRule(const InputBox& box, const RuleEdit& edit, const BoxEdit& shown)
{
    const auto rule = ringolo::edit::applyEdit(edit.text, edit.from, edit.to, edit.inserted, 7);
    const QString expected = QString::fromStdString(rule.text);
    const auto caret = QString::fromStdString(rule.text.substr(0, rule.caret)).size();
    if (box.text() == expected && box.cursorPosition() == caret)
        return {};
    const auto hex = [](const QString& text) { return QString(text.toUtf8().toHex(' ')); };
    return QStringLiteral("[%1, %2) of %3 by %4 gave %5 at %6, not %7 at %8")
        .arg(shown.from).arg(shown.to).arg(hex(shown.text), hex(shown.inserted), hex(box.text()))
        .arg(box.cursorPosition()).arg(hex(expected)).arg(caret);
}

} // namespace

class EditRulesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;
    InputBox* box = nullptr;

    // The box holding `marked`'s text, written by the program, with its selection or cursor.
    void show(const QString& marked)
    {
        const Marked m = unmark(marked);
        box->setProgramText(m.text);
        if (m.from == m.to)
            box->setCursorPosition(m.from);
        else
            box->setSelection(m.from, m.to - m.from);
    }

    void expect(const QString& marked)
    {
        const Marked m = unmark(marked);
        QCOMPARE(box->text(), m.text);
        QCOMPARE(box->cursorPosition(), m.from);
    }

    QAccessibleEditableTextInterface* bus()
    {
        return QAccessible::queryAccessibleInterface(box)->editableTextInterface();
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        box = new InputBox(window.get());
        box->setTypedLimit(7);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        box->setFocus();
    }

    void typing_data();
    void typing();
    void pasting_data();
    void pasting();
    void busEdits_data();
    void busEdits();
    void typingEveryPosition();
    void selectionsAreTracked();
    void approvalEndsWithTheEdit();
    void aBoxWithoutALimit();
    void busEditsFollowTheRule();
    void anyCursorFindsAWholeSpan();
    void pastesAndKeysFollowTheRule();
};

void EditRulesTest::typing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed"); // one key press giving this text
    QTest::addColumn<QString>("after");

    QTest::newRow("at the start") << "|12" << "8" << "8|12";
    QTest::newRow("between") << "1|2" << "8" << "18|2";
    QTest::newRow("at the end") << "12|" << "8" << "128|";
    QTest::newRow("eighth") << "1234567|" << "8" << "1234567|";
    QTest::newRow("eighth first") << "|1234567" << "8" << "|1234567";
    QTest::newRow("over a selection") << "1[23]4" << "8" << "18|4";
    QTest::newRow("over all of a full box") << "[1234567]" << "9" << "9|";
    QTest::newRow("smiley as seventh") << "123456|" << smiley << "123456" + smiley + "|";
    QTest::newRow("smiley before a smiley") << "|" + smiley << smiley << smiley + "|" + smiley;
    QTest::newRow("smiley as eighth") << "1234567|" << smiley << "1234567|";
    QTest::newRow("after a smiley") << smiley + "|1" << "8" << smiley + "8|1";
    QTest::newRow("accent over an accent") << "12345e[\u0301]6" << "8" << "12345e|6";
    QTest::newRow("same digit before") << "|11" << "1" << "1|11";
    QTest::newRow("same digit after a selection") << "1[1]1" << "1" << "11|1";
}

void EditRulesTest::typing()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);

    show(before);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, typed, Qt::NoModifier);
    expect(after);
}

void EditRulesTest::pasting_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");

    QTest::newRow("before the text") << "|1" << "12\n" << "12|1";
    QTest::newRow("before two") << "|12" << "12\n" << "12|12";
    QTest::newRow("inside") << "1|2" << "\t34\t" << "134|2";
    QTest::newRow("after") << "12|" << "\r\n34\r\n" << "1234|";
    QTest::newRow("same text after") << "12|" << "12\n" << "1212|";
    QTest::newRow("same text before") << "|12" << "\n12" << "12|12";
    QTest::newRow("cut to the limit") << "1[2]3456" << " 12" << "1 1|3456";
    QTest::newRow("cut before a break") << "[1]23456" << "1\n2" << "1|23456";
    QTest::newRow("next line") << "|" << "\u008512\u0085" << "12|";
    QTest::newRow("line separator") << "1|" << "\u20282\u2028" << "12|";
    QTest::newRow("paragraph separator") << "|1" << "\u20292\u2029" << "2|1";
    QTest::newRow("two smileys after six") << "123456|" << smiley + smiley
                                           << "123456" + smiley + "|";
    QTest::newRow("half a pair") << "1|" << QString(QChar(0xD83D)) + "2" << "12|";
    QTest::newRow("only a break over a selection") << "1[2]3" << "\n" << "1|3";
    QTest::newRow("over part of a longer text")
        << "1000000000000[00]" << smiley + smiley + smiley
        << "1000000000000" + smiley + smiley + "|";
}

void EditRulesTest::pasting()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);

    show(before);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    expect(after);
}

void EditRulesTest::busEdits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from"); // UTF-16 offsets, as the bus gives them
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");

    QTest::newRow("delete before the start") << "1" << -1 << 1 << "" << "|";
    QTest::newRow("delete reversed") << "1" << 1 << 0 << "" << "1|";
    QTest::newRow("insert past the end") << "1" << 9 << 9 << "2" << "12|";
    QTest::newRow("replace past both ends") << "123" << -5 << 9 << "4" << "4|";
    QTest::newRow("insert at the start") << "12" << 0 << 0 << "8" << "8|12";
    QTest::newRow("insert in the middle") << "12" << 1 << 1 << "8\n" << "18|2";
    QTest::newRow("eight digits") << "" << 0 << 0 << "12345678" << "1234567|";
    QTest::newRow("after a smiley") << smiley + "1" << 2 << 2 << "8" << smiley + "8|1";
    QTest::newRow("delete after a smiley") << smiley + "12" << 2 << 3 << "" << smiley + "|2";
    QTest::newRow("lone half inserted") << "12" << 2 << 2 << QString(QChar(0xDE00)) << "12|";
    // half of a pair goes with the other half
    QTest::newRow("delete half a smiley") << smiley + "1" << 1 << 2 << "" << "|1";
    QTest::newRow("insert inside a smiley") << smiley + "1" << 1 << 1 << "8" << "8|1";
    QTest::newRow("nothing inside a smiley") << smiley + "1" << 1 << 1 << "" << "|" + smiley + "1";
    // the halves left of the two would make another character, U+1F400
    QTest::newRow("halves of two characters") << QStringLiteral("\U0001F468\U00010000") << 1 << 3
                                              << "" << "|";
    // a full box: whatever splits the family would make it longer
    QTest::newRow("delete one unit of a family") << family + "123456" << 1 << 2 << ""
                                                 << "|" + family + "123456";
    QTest::newRow("delete the joiner of a family") << family + "123456" << 2 << 3 << ""
                                                   << "\U0001F468|\u200D\U0001F469\u200D\U0001F467123456";
    QTest::newRow("accent over an accent") << "12345e\u03016" << 6 << 7 << "8" << "12345e|6";
}

void EditRulesTest::busEdits()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, inserted);
    QFETCH(QString, after);

    show(before + "|");
    bus()->replaceText(from, to, inserted);
    expect(after);
}

// A digit typed at each place of a text with room, and of a full one.
void EditRulesTest::typingEveryPosition()
{
    for (const QString& text : {QStringLiteral("123456"), QStringLiteral("1234567")}) {
        for (int at = 0; at <= text.size(); ++at) {
            show(text.left(at) + "|" + text.mid(at));
            QTest::keyClick(box, Qt::Key_8);
            const bool room = text.size() < 7;
            QCOMPARE(box->text(), room ? text.left(at) + "8" + text.mid(at) : text);
            QCOMPARE(box->cursorPosition(), room ? at + 1 : at);
        }
    }
}

// The span is where the selection starts, also when selecting moved no cursor.
void EditRulesTest::selectionsAreTracked()
{
    show("12|");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); // the cursor stays at the end
    QApplication::clipboard()->setText("1\n2");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    expect("1\n2|");

    show("1234|");
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_8);
    expect("8|");

    // the same text typed over all of it changes nothing the box sees, but takes the selection
    show("1|");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_1);
    QTest::keyClick(box, Qt::Key_2);
    expect("12|");
}

// A rewritten edit's text is let through once, not whenever the box holds it again.
void EditRulesTest::approvalEndsWithTheEdit()
{
    show("10000000000000[0]");
    QApplication::clipboard()->setText("5\n");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    expect("100000000000005|");
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_5); // one more than the box now holds
    expect("10000000000000|");
}

void EditRulesTest::aBoxWithoutALimit()
{
    box->setTypedLimit(0);
    show("|");
    QTest::keyClick(box, Qt::Key_3);
    expect("|");
    show("12|");
    QTest::keyClick(box, Qt::Key_3);
    expect("12|");
    show("1[2]");
    QTest::keyClick(box, Qt::Key_3);
    expect("13|");
}

// Generated edits through the bus give what the rule gives for the same text in UTF-8: texts of
// characters of every UTF-8 length (at their edges), pairs, lone halves and joiners, edited at
// every kind of position, between characters, inside a pair and outside the text.
void EditRulesTest::busEditsFollowTheRule()
{
    std::mt19937 random(16);
    const auto pick = [&](std::size_t most) { return pickPieces(random, most, true); };
    for (int n = 0, count = tableSize(3000); n < count; ++n) {
        const auto text = pick(8), inserted = pick(9);
        // Positions in units and their bytes: before each piece, inside each pair, and outside.
        std::vector<std::pair<int, std::size_t>> positions{{-2, 0}};
        QString units;
        std::string bytes;
        for (const Piece* p : text) {
            if (p->units.size() == 2)
                positions.emplace_back(units.size() + 1, bytes.size() + 2);
            units += p->units;
            bytes += p->bytes;
            positions.emplace_back(units.size(), bytes.size());
        }
        positions.insert(positions.begin() + 1, {0, 0});
        positions.emplace_back(units.size() + 3, bytes.size());
        QString insertedUnits;
        std::string insertedBytes;
        for (const Piece* p : inserted) {
            insertedUnits += p->units;
            insertedBytes += p->bytes;
        }
        const auto [from, fromByte] = positions[random() % positions.size()];
        const auto [to, toByte] = positions[random() % positions.size()];

        box->setProgramText(units);
        bus()->replaceText(from, to, insertedUnits);

        const QString differs = differsFromRule(*box, {bytes, fromByte, toByte, insertedBytes},
                                                {units, from, to, insertedUnits});
        QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("edit %1: %2").arg(n).arg(differs)));
    }
}

// Whatever cursor the validator is told of, the span it finds lies inside both texts, so a text
// within the limit is taken as it is: "12" edited to each of these, the cursor anywhere.
void EditRulesTest::anyCursorFindsAWholeSpan()
{
    show("12|");
    for (const QString& edited : {QStringLiteral("1212"), QStringLiteral("121"),
                                  QStringLiteral("212"), QStringLiteral("2"), QStringLiteral("")}) {
        for (int pos = 0; pos <= edited.size(); ++pos) {
            QString input = edited;
            int cursor = pos;
            QCOMPARE(box->validator()->validate(input, cursor), QValidator::Acceptable);
            QCOMPARE(input, edited);
        }
    }
}

// Generated pastes and key presses over a selection give what the rule gives for that
// selection's bytes: the validator finds the span it replaced, whatever the texts around it.
void EditRulesTest::pastesAndKeysFollowTheRule()
{
    std::mt19937 random(7);
    for (int n = 0, count = tableSize(400); n < count; ++n) {
        const auto text = pickPieces(random, 8, false);
        std::vector<std::pair<int, std::size_t>> positions{{0, 0}};
        QString units;
        std::string bytes;
        for (const Piece* p : text) {
            units += p->units;
            bytes += p->bytes;
            positions.emplace_back(units.size(), bytes.size());
        }
        auto [from, fromByte] = positions[random() % positions.size()];
        auto [to, toByte] = positions[random() % positions.size()];
        if (to < from) {
            std::swap(from, to);
            std::swap(fromByte, toByte);
        }
        // A paste of any pieces, or a key giving one character the box prints (the box takes
        // no key text of controls, joiners or noncharacters).
        const bool paste = n % 2 == 0;
        std::vector<const Piece*> inserted = pickPieces(random, 6, false);
        static constexpr std::size_t printable[] = {0, 0, 3, 4, 6, 9, 10};
        if (!paste)
            inserted = {&pieces[printable[random() % std::size(printable)]]};
        QString insertedUnits;
        std::string insertedBytes;
        for (const Piece* p : inserted) {
            insertedUnits += p->units;
            insertedBytes += p->bytes;
        }
        // The same text over itself changes nothing a validator can see; the box keeps it
        // (the rule would trim a line break pasted over itself).
        if (insertedUnits == units.mid(from, to - from))
            continue;

        box->setProgramText(units);
        box->setSelection(from, to - from);
        if (paste) {
            QApplication::clipboard()->setText(insertedUnits);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, insertedUnits, Qt::NoModifier);
        }

        const QString differs = differsFromRule(*box, {bytes, fromByte, toByte, insertedBytes},
                                                {units, from, to, insertedUnits});
        QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("edit %1: %2").arg(n).arg(differs)));
    }
}

QTEST_MAIN(EditRulesTest)
#include "EditRulesTest.moc"
