// Control characters pasted or typed into the card and item editors (a vertical tab from a word
// processor, any byte 0x01-0x1F) are blanks in the records they store, so the files never hold them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "cards_items/card_file.h"
#include "cards_items/forms/frm_kort.h"
#include "cards_items/forms/frm_vare.h"
#include "cards_items/item_edit.h"
#include "cards_items/item_lists.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"

using namespace kvist;

namespace {

// "A", every byte 0x01-0x1F, "B".
QString medKontroltegn() {
    QString t = QStringLiteral("A");
    for (char16_t c = 1; c < 0x20; ++c)
        t += QChar(c);
    return t + u'B';
}

bool harKontroltegn(const QString& t) {
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

// Pastes the clipboard's text into the field as the user does.
void indsaet(QWidget* felt, const QString& tekst) {
    QApplication::clipboard()->setText(tekst);
    felt->setFocus();
    QTest::keyClick(felt, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

TEST(KontroltegnTest, PastedIntoTheCardEditorTheyAreBlanksOnTheCard) {
    KortLister kort;
    TfrmKort d(kort);
    ScriptetSvarer svar;
    d.SaetSvarer(svar);
    d.SaetKort(KortFelter(QString()));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* navn = d.findChild<QLineEdit*>(QStringLiteral("txtNavn"));
    auto* adresse = d.findChild<QPlainTextEdit*>(QStringLiteral("memAdresse"));
    ASSERT_TRUE(navn && adresse);
    indsaet(navn, medKontroltegn());
    indsaet(adresse, QStringLiteral("Vej\v1\x1f") + u'\n' + QStringLiteral("Sal\t2"));
    const QStringList f = d.KortFraFormular();
    EXPECT_TRUE(f[KfNavn].startsWith(u'A') && f[KfNavn].endsWith(u'B')) << f[KfNavn].toStdString();
    for (const QString& felt : f)
        EXPECT_FALSE(harKontroltegn(felt)) << felt.toStdString();
    EXPECT_EQ(LeesKommatekst(f[KfAdresse]), QStringList({"Vej 1 ", "Sal 2"}));
}

TEST(KontroltegnTest, PastedIntoTheItemEditorTheyAreBlanksInTheItem) {
    VareLister v;
    ScriptetSvarer svarer;
    TVareMiljoe m;
    m.Varer = &v;
    m.Svarer = &svarer;
    TfrmVare dlg(m, TfrmVare::Art::Ny, 1);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* navn = dlg.findChild<QLineEdit*>(QStringLiteral("txtNavn"));
    ASSERT_NE(navn, nullptr);
    indsaet(navn, medKontroltegn());
    QStringList sletninger;
    const QStringList f = LeesKommatekst(AnvendVareAendring(QString(), dlg.Aendring(), false, sletninger));
    EXPECT_TRUE(f.value(1).startsWith(u'A') && f.value(1).endsWith(u'B')) << f.value(1).toStdString();
    for (int i = 0; i < f.size(); ++i)
        EXPECT_FALSE(harKontroltegn(f[i])) << i << ": " << f[i].toStdString();
    dlg.close();
}

// The engine the item editor stores through: every field of the change, the notes' lines included.
TEST(KontroltegnTest, AnItemChangeMakesEveryControlCharacterABlank) {
    TVareAendring a;
    a.felter[0] = QStringLiteral("V1");
    a.felter[1] = medKontroltegn();
    a.felter[9] = QStringLiteral("Hylde\v3");
    a.felter[22] = SkrivKommatekst({QStringLiteral("note\x0b"), QStringLiteral("to")});
    QStringList sletninger;
    const QStringList f = LeesKommatekst(AnvendVareAendring(QString(), a, false, sletninger));
    EXPECT_EQ(f[1], QStringLiteral("A") + QString(31, u' ') + u'B');
    EXPECT_EQ(f[9], QStringLiteral("Hylde 3"));
    EXPECT_EQ(LeesKommatekst(f[22]), QStringList({"note ", "to"}));
}
