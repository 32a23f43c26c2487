// The documents page in the main window over a set with sales and purchase documents: reached with
// Ctrl+5, the tree of selections, the details and plain views kept across a restart, sorting by a
// column, typing a number, F5 putting the header files in number order, and a set whose document
// file cannot be read.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidgetItemIterator>
#include <QMenuBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "cards_items/forms/frm_kort.h"
#include "common/dialog_svarer.h"
#include "common/export_dialog.h"
#include "common/fixture.h"
#include "documents/forms/bilag_ikoner.h"
#include "documents/forms/documents_page.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/debkred_postings.h"
#include "ledger/journal.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

TFakturaRec bilag(quint8 type, qint32 nr, qint32 id, qint64 brutto, quint32 konto) {
    TFakturaRec r;
    r.Type = type;
    r.Fakturanr = nr;
    r.Id = id;
    r.Brutto = brutto;
    r.Moms = brutto / 5;
    r.Saldo = brutto;
    r.Kurs = 100;
    r.Valuta = QStringLiteral("DKK");
    r.Dato = 45700;
    r.Forfald = 45714;
    r.Konto = konto;
    return r;
}

class BilagssideTest : public test::HovedvindueTest {
protected:
    // A set whose sales file holds an invoice, an order and a credit note out of number order, and
    // whose purchase file holds one invoice.
    void SetUp() override {
        HovedvindueTest::SetUp();
        globals().BilagSortKolonne = 0;
        globals().BilagSortFaldende = false;
        m_mappe = lavRegnskab(QStringLiteral("Bilagsfirma"));
        m_salg = {bilag(0, 1002, 3, 50000, 100001), bilag(0, 0, 5, 20000, 100002),
                  bilag(1, 1001, 4, 12500, 100001)};
        QByteArray s;
        for (const TFakturaRec& r : m_salg)
            s += r.tilBytes();
        for (const TFakturaRec& r : m_flereSalg)
            s += r.tilBytes();
        env.writeFile(relativ("fakturaer_s.dat"), s);
        TFakturaRec koeb = bilag(2, 2001, 1, 80000, 200001);
        koeb.KredFakNr = 7788;
        QByteArray k = koeb.tilBytes();
        for (const TFakturaRec& r : m_flereKoeb)
            k += r.tilBytes();
        env.writeFile(relativ("fakturaer_k.dat"), k);
        // Every document has its texts, as the program writes them.
        QByteArray tekster = "3=\"\"\"Anders And\"\"\"\r\n5=Ordrekunden\r\n4=Kreditkunden\r\n";
        for (const TFakturaRec& r : m_flereSalg)
            tekster += QByteArray::number(r.Id) + "=Kunden\r\n";
        env.writeFile(relativ("fakturastr_s.dat"), tekster);
        if (!m_kort.isEmpty()) env.writeFile(relativ("kartotek.dat"), m_kort.join("\r\n").toLatin1() + "\r\n");
        startMedSaet1();
    }
    QString relativ(const QString& navn) const { return QDir(env.root()).relativeFilePath(m_mappe + navn); }

    QTreeView* liste() { return window->findChild<QTreeView*>(QStringLiteral("lwFaktura")); }
    QTreeWidget* trae() { return window->findChild<QTreeWidget*>(QStringLiteral("trwFaktura")); }
    QString titel() { return window->findChild<QLabel*>(QStringLiteral("lblTitel"))->text(); }
    QString info() { return window->findChild<QLabel*>(QStringLiteral("lblInfo"))->text(); }
    QString hint() { return window->findChild<QLabel*>(QStringLiteral("stbMainPanel0"))->text(); }
    // The texts of a column, top to bottom.
    QStringList kolonne(int k) {
        QStringList t;
        for (int r = 0; r < liste()->model()->rowCount(); ++r)
            t << liste()->model()->index(r, k).data().toString();
        return t;
    }

    // The window up with the set open and the documents page shown through Ctrl+5.
    void visBilag() {
        ASSERT_TRUE(visVindue());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 5);
    }

    // Chooses an entry of the "Vis" menu by its object name with the arrow keys and Return.
    void vaelgIVismenuen(const char* navn) {
        QMenu* vis = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuVis"));
        ASSERT_NE(vis, nullptr);
        QAction* maal = handling(navn);
        ASSERT_NE(maal, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return maal->isEnabled(); }, 2000)) << navn;
        window->menuBar()->setActiveAction(vis->menuAction());
        ASSERT_TRUE(QTest::qWaitFor([&] { return vis->isVisible(); }));
        for (int i = 0; i < vis->actions().size() && vis->activeAction() != maal; ++i)
            QTest::keyClick(vis, Qt::Key_Down);
        ASSERT_EQ(vis->activeAction(), maal);
        QTest::keyClick(vis, Qt::Key_Return);
    }

    QString m_mappe;
    TFakturaListe m_salg;
    // Documents a fixture below adds after those above, and its cards.
    TFakturaListe m_flereSalg, m_flereKoeb;
    QStringList m_kort;
};

// The set above with a document of each further kind: an offer and an unposted credit note on the
// sales side, an order and a posted credit note on the purchase side; and the cards of debtor
// 100001 and creditor 200001 (the order's debtor 100002 has none).
class BilagsarterTest : public BilagssideTest {
protected:
    void SetUp() override {
        m_flereSalg = {bilag(12, 0, 6, 10000, 100001), bilag(1, 0, 7, 20000, 100001)};
        m_flereKoeb = {bilag(2, 0, 2, 30000, 200001), bilag(3, 2002, 3, 40000, 200001)};
        QStringList kunde(23), leverandoer(23);
        kunde[0] = "17";
        kunde[1] = "Anders And";
        kunde[19] = "100001";
        kunde[21] = "1";
        leverandoer[0] = "18";
        leverandoer[1] = "Byggemarkedet ApS";
        leverandoer[20] = "200001";
        leverandoer[22] = "1";
        m_kort = {SkrivKommatekst(kunde), SkrivKommatekst(leverandoer)};
        BilagssideTest::SetUp();
    }
};

} // namespace

// Ctrl+5 shows the sales documents with the tree focused; the arrow keys choose another node and
// the list follows once the selection rests; the info line sums what is listed.
TEST_F(BilagssideTest, TheTreeChoosesWhatTheListShows) {
    visBilag();
    EXPECT_TRUE(trae()->hasFocus());
    EXPECT_EQ(hint(), "Skift gruppe med piletasterne");
    EXPECT_EQ(titel(), "Bilag - Debitorbilag");
    EXPECT_EQ(kolonne(0), QStringList({"1002", "5", "1001"}));
    EXPECT_EQ(kolonne(1), QStringList({"Anders And", "Ordrekunden", "Kreditkunden"}));
    // Under the customers' root the credit note counts negative: 500 + 200 - 125.
    EXPECT_EQ(info(), "3 bilag   Beløb: 575,00 (460,00 ekskl. moms)   Saldo: 575,00");
    EXPECT_TRUE(liste()->isColumnHidden(6)); // the supplier's voucher number belongs to purchases

    // Down to "Ordrer" (position 2).
    QTest::keyClick(trae(), Qt::Key_Down);
    QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 1; }, 3000));
    EXPECT_EQ(titel(), "Bilag - Debitorbilag/Ordrer");
    EXPECT_EQ(kolonne(0), QStringList({"5"}));

    // "Kreditorbilag" (position 19): the purchase invoice with its supplier's number.
    for (int i = 2; i < 19; ++i)
        QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Kreditorbilag"; }, 3000));
    EXPECT_EQ(kolonne(0), QStringList({"2001"}));
    EXPECT_FALSE(liste()->isColumnHidden(6));
    EXPECT_EQ(liste()->model()->headerData(6, Qt::Horizontal).toString(), "Kreditors bilagsnr.");
    EXPECT_EQ(kolonne(6), QStringList({"7788"}));
    EXPECT_EQ(liste()->model()->headerData(12, Qt::Horizontal).toString(), "Kreditorkontonr.");
    lukUdenAtGemme();
}

// "Oversigt" in the Vis menu turns the list into a plain list of numbers, "Detaljer" back into the
// columns; the choice is kept for the page across a restart of the window.
TEST_F(BilagssideTest, DetailsAndPlainListAreKeptAcrossARestart) {
    visBilag();
    EXPECT_TRUE(handling("actDetaljer")->isChecked());
    EXPECT_FALSE(liste()->header()->isHidden());
    EXPECT_FALSE(liste()->isColumnHidden(3));
    vaelgIVismenuen("actOversigt");
    EXPECT_TRUE(liste()->header()->isHidden());
    EXPECT_TRUE(liste()->isColumnHidden(1));
    EXPECT_TRUE(liste()->isColumnHidden(3));
    EXPECT_FALSE(liste()->isColumnHidden(0));
    lukUdenAtGemme();

    startMedSaet1();
    visBilag();
    EXPECT_TRUE(handling("actOversigt")->isChecked());
    EXPECT_TRUE(liste()->header()->isHidden());
    EXPECT_TRUE(liste()->isColumnHidden(3));
    // Another page's view does not change this one's.
    window->VisSide(1, true);
    window->VisSide(5, true);
    EXPECT_TRUE(liste()->header()->isHidden());
    vaelgIVismenuen("actDetaljer");
    EXPECT_FALSE(liste()->header()->isHidden());
    EXPECT_FALSE(liste()->isColumnHidden(3));
    lukUdenAtGemme();
    EXPECT_TRUE(RegIni().readBool("Kartotek", "FakDetaljer", false));
}

// F5 resets the sort to the number column, puts both header lists in number order, writes them to
// their files and fills the list again.
TEST_F(BilagssideTest, RefreshWritesTheHeaderFilesInNumberOrder) {
    visBilag();
    QHeaderView* hoved = liste()->header();
    QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                      QPoint(hoved->sectionViewportPosition(3) + 5, hoved->height() / 2));
    EXPECT_EQ(kolonne(0), QStringList({"1001", "5", "1002"}));
    QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                      QPoint(hoved->sectionViewportPosition(3) + 5, hoved->height() / 2));
    EXPECT_EQ(kolonne(0), QStringList({"1002", "5", "1001"}));
    EXPECT_EQ(RegIni().readInteger("Start", "BilagSortIndex", 0), 3);
    EXPECT_TRUE(RegIni().readBool("Start", "BilagSortDirection", false));

    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actOpdater")->isEnabled(); }, 2000));
    EXPECT_EQ(handling("actOpdater")->text(), "Opdater fakturaoversigt");
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(kolonne(0), QStringList({"5", "1001", "1002"}));
    EXPECT_EQ(globals().BilagSortKolonne, 0);
    EXPECT_FALSE(globals().BilagSortFaldende);
    EXPECT_EQ(test::laesFil(m_mappe + "fakturaer_s.dat"),
              m_salg[1].tilBytes() + m_salg[2].tilBytes() + m_salg[0].tilBytes());
    lukUdenAtGemme();
}

// Typing a number in the list goes to the first document whose number begins with it; with
// several rows selected the info line sums them, and only the commands that work are enabled.
TEST_F(BilagssideTest, TypingANumberAndSelectingRows) {
    visBilag();
    liste()->setFocus();
    QTest::keyClicks(liste(), "1001");
    ASSERT_TRUE(liste()->currentIndex().isValid());
    EXPECT_EQ(liste()->currentIndex().siblingAtColumn(0).data().toString(), "1001");
    // The list's key hints name the keys of the list; with one row the info line names the
    // document's card (none here).
    EXPECT_EQ(hint(), "Ny salgsfaktura: Ctrl+N. Fakturaegenskaber: Alt+Enter. Indsæt i kassekladde: Shift+Ctrl+F. "
                      "Kopier til ny: Shift+Ctrl+N.");
    EXPECT_EQ(info(), "");

    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(liste()->selectionModel()->selectedRows().size(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return info().startsWith("3 markerede bilag"); }, 2000))
        << info().toStdString();
    EXPECT_EQ(info(), "3 markerede bilag    Beløb: 575,00 (460,00 ekskl. moms)    Saldo: 575,00");
    // New, open and delete work on the marked documents; a copy takes one document, and the
    // journal's "Bogfør" is off while the page posts through its own action.
    for (const char* navn : {"actEgenskaberGen", "actSlet", "actNy"}) {
        QAction* a = handling(navn);
        ASSERT_NE(a, nullptr) << navn;
        EXPECT_TRUE(QTest::qWaitFor([&] { return a->isEnabled(); }, 2000)) << navn;
    }
    for (const char* navn : {"actKopierTilNy", "actBogfoer"}) {
        QAction* a = handling(navn);
        ASSERT_NE(a, nullptr) << navn;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !a->isEnabled(); }, 2000)) << navn;
    }
    lukUdenAtGemme();
}

// A document file that cannot be read stops the opening with the message that names it.
TEST_F(BilagssideTest, AnUnreadableDocumentFileStopsTheOpening) {
    QFile::remove(m_mappe + "fakturaer_k.dat");
    QDir().mkpath(m_mappe + "fakturaer_k.dat");
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDOK);
    TfrmKvist::SaetStartDialog([](TfrmKvist&, int) { return false; });
    window = std::make_unique<TfrmKvist>();
    window->show();
    QTest::qWait(200);
    EXPECT_FALSE(window->RegnskabAabent());
    const QString trin =
        "indlæsning af bilag (" + QDir::toNativeSeparators(m_mappe + "fakturaer_k.dat") + ")";
    bool meldt = false;
    for (const QString& b : svar.beskeder())
        meldt = meldt || b.contains(trin);
    EXPECT_TRUE(meldt) << svar.beskeder().join("\n").toStdString();
    window.reset();
}

// "Gem i fil..." writes the selected rows as shown, one comma-text line each, to the file chosen;
// the suggested name counts the rows. The list opens with its first row selected.
TEST_F(BilagssideTest, SavingTheListWritesTheSelectedRowsAsShown) {
    visBilag();
    const QString fil = env.root() + "bilag.txt";
    test::EksportDialogSvar dialog(fil);
    const QStringList& forslag = dialog.Forslag;
    ASSERT_EQ(liste()->selectionModel()->selectedRows().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actGemIFil")->isEnabled(); }, 2000));
    handling("actGemIFil")->trigger();
    EXPECT_EQ(forslag, QStringList({"Bilagsliste, 1"}));
    EXPECT_EQ(test::laesFil(fil),
              "1002,\"Anders And\",12-02-2025,\"500,00\",\"500,00\",26-02-2025,,,,,,3,100001,,\r\n");

    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(liste()->selectionModel()->selectedRows().size(), 3);
    handling("actGemIFil")->trigger();
    EXPECT_EQ(forslag.back(), "Bilagsliste, 3");
    const QByteArray alle = test::laesFil(fil);
    EXPECT_EQ(alle.count("\r\n"), 3);
    EXPECT_TRUE(alle.endsWith("1001,Kreditkunden,12-02-2025,\"125,00\",\"125,00\",,,,,,,,100001,,\r\n"))
        << alle.toStdString();
    lukUdenAtGemme();
}

// The list's pop-up menu: with a marked row the one for marked documents, whose commands follow
// the page (saving and copying one document work); without one the other.
TEST_F(BilagssideTest, PopupMenusFollowTheMarkedRows) {
    visBilag();
    auto* side = window->findChild<TBilagsside*>();
    ASSERT_NE(side, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actGemIFil")->isEnabled(); }, 2000));
    QMenu* mark = side->AabnMenu(QPoint(5, 5));
    EXPECT_EQ(mark->objectName(), "popLwFakMark");
    ASSERT_TRUE(QTest::qWaitFor([&] { return mark->isVisible(); }, 2000));
    QStringList tekster; // as the program names them: the menu marks access keys while shown
    for (QAction* a : mark->actions())
        if (!a->isSeparator()) tekster << QString(a->text()).remove(u'&');
    EXPECT_TRUE(tekster.contains("Gem i fil...")) << tekster.join("|").toStdString();
    EXPECT_TRUE(tekster.contains("Kopier til ny...")) << tekster.join("|").toStdString();
    // The credit note for a posted invoice is reached from the list's menu.
    EXPECT_TRUE(mark->actions().contains(handling("actCreditInvoice"))) << tekster.join("|").toStdString();
    // Its own short names: "Krediter faktura" opens no dialog of its own, and "Slet" stands for the
    // menu bar's "Slet bilag".
    for (const char* tekst : {"Krediter faktura", "Slet"})
        EXPECT_TRUE(tekster.contains(QString::fromUtf8(tekst))) << tekst << ": " << tekster.join("|").toStdString();
    EXPECT_FALSE(tekster.contains("Slet bilag")) << tekster.join("|").toStdString();
    EXPECT_TRUE(handling("actGemIFil")->isEnabled());
    EXPECT_TRUE(handling("actKopierTilNy")->isEnabled());
    mark->close();
    EXPECT_EQ(handling("actSlet")->text(), "Slet bilag");

    // The pop-up's "Slet", chosen by the keyboard, deletes as the menu bar's does: it asks first.
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        liste()->setFocus();
        QTest::keyClick(liste(), Qt::Key_Menu);
        QMenu* menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
        const auto slet = [](const QAction* a) { return a && QString(a->text()).remove(u'&') == "Slet"; };
        for (int i = 0; i < menu->actions().size() && !slet(menu->activeAction()); ++i)
            QTest::keyClick(menu, Qt::Key_Up);
        ASSERT_TRUE(slet(menu->activeAction()));
        QTest::keyClick(menu, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !svar.spurgt().empty(); }, 3000));
        EXPECT_EQ(svar.spurgt()[0].titel, "Bekræft sletning");
        EXPECT_EQ(kolonne(0).size(), 3); // answered No
    }

    liste()->clearSelection();
    QMenu* umark = side->AabnMenu(QPoint(5, 5));
    EXPECT_EQ(umark->objectName(), "popLwFakUmark");
    EXPECT_TRUE(umark->actions().contains(handling("actGemIFil")));
    umark->close();
    lukUdenAtGemme();
}

// Every node of the selections tree shows its picture: the sides, the kinds with the pictures
// their documents have in the editor, the states and the search result. Walking the tree with the
// arrow keys, the chosen node shows its chosen picture instead: the kinds' nodes keep their own,
// the unpaid invoices show none, every other node picture 0; the node left gets its own back.
TEST_F(BilagssideTest, TheSelectionsTreeShowsEachNodesPicture) {
    visBilag();
    QList<QTreeWidgetItem*> knuder;
    for (QTreeWidgetItemIterator i(trae()); *i; ++i)
        knuder << *i;
    ASSERT_EQ(knuder.size(), 31);
    const auto billede = [&](int k) { return BilagsknudeBillede(k); };
    EXPECT_EQ((QList<int>{billede(0), billede(1), billede(2), billede(5), billede(15), billede(19), billede(21),
                          billede(26), billede(30)}),
              (QList<int>{36, TfrmFaktura::VinduesIkon(12, false), TfrmFaktura::VinduesIkon(0, false),
                          TfrmFaktura::VinduesIkon(0, true), TfrmFaktura::VinduesIkon(1, false), 37,
                          TfrmFaktura::VinduesIkon(2, true), TfrmFaktura::VinduesIkon(3, true), 27}));
    static constexpr int kValgt[31] = {0, 65, 57, 0,  0, 48, 0, -1, 0, 0, 0, 0, 0, 0, 0, 49,
                                       0, 0,  0,  0, 0, 50, 0, 0,  0, 0, 51, 0, 0, 0, 0};
    EXPECT_FALSE(BilagIkonBillede(0).isNull());
    QTest::keyClick(trae(), Qt::Key_Home);
    for (int valgt = 0; valgt < knuder.size(); ++valgt) {
        if (valgt > 0) QTest::keyClick(trae(), Qt::Key_Down);
        ASSERT_EQ(trae()->currentItem(), knuder[valgt]);
        for (int k = 0; k < knuder.size(); ++k) {
            const int forventet = k == valgt ? kValgt[k] : BilagsknudeBillede(k);
            EXPECT_EQ(knuder[k]->icon(0).isNull(), forventet < 0) << valgt << " " << k;
            EXPECT_EQ(knuder[k]->icon(0).cacheKey(), BilagIkonBillede(forventet).cacheKey()) << valgt << " " << k;
        }
    }
    lukUdenAtGemme();
}

// Each row of the list shows its state mark and the picture of its kind, posted or not, drawn at
// its full size.
TEST_F(BilagsarterTest, EachRowShowsThePictureOfItsKindAndItsState) {
    visBilag();
    struct Raekke {
        const char* nr;
        int ikon;
        int status;
    };
    const auto tjek = [&](const std::vector<Raekke>& raekker) {
        ASSERT_EQ(liste()->model()->rowCount(), int(raekker.size())) << kolonne(0).join('|').toStdString();
        for (int r = 0; r < int(raekker.size()); ++r) {
            const QModelIndex i = liste()->model()->index(r, 0);
            EXPECT_EQ(i.data().toString(), QString::fromLatin1(raekker[size_t(r)].nr));
            const QIcon vist = i.data(Qt::DecorationRole).value<QIcon>();
            EXPECT_EQ(vist.cacheKey(), BilagRaekkeBillede(raekker[size_t(r)].ikon, raekker[size_t(r)].status).cacheKey())
                << raekker[size_t(r)].nr;
            EXPECT_EQ(vist.actualSize(liste()->iconSize()), BilagRaekkeBilledeStoerrelse()) << raekker[size_t(r)].nr;
        }
    };
    // Overdue posted invoice, order, posted credit note with an open amount, offer, unposted
    // credit note.
    tjek({{"1002", 48, 3}, {"5", 57, -1}, {"1001", 49, 4}, {"6", 65, -1}, {"", 49, 5}});
    // "Kreditorbilag": the posted invoice, the order and the credit note of the purchase side.
    for (int i = 0; i < 19; ++i)
        QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Kreditorbilag"; }, 3000));
    tjek({{"2001", 50, 3}, {"2", 63, -1}, {"2002", 51, 4}});
    lukUdenAtGemme();
}

// The pop-up's card item names the side ("Debitor..." under the sales, "Kreditor..." under the
// purchases) and opens the chosen document's card in the card editor; for a document whose number
// no card has it tells so instead.
TEST_F(BilagsarterTest, ThePopUpsCardItemNamesTheSideAndOpensTheCard) {
    visBilag();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QStringList aabnet;
    test::ModalSvarer kortvindue([&](QWidget* modal) {
        if (auto* k = qobject_cast<TfrmKort*>(modal)) aabnet << k->txtNavn->text();
        modal->close();
    });
    struct Tilfaelde {
        int knude;
        int raekke;
        const char* punkt;
        const char* kort; // the card opened, or none
    };
    for (const Tilfaelde& t : {Tilfaelde{0, 0, "Debitor...", "Anders And"}, Tilfaelde{0, 1, "Debitor...", nullptr},
                               Tilfaelde{19, 2, "Kreditor...", "Byggemarkedet ApS"}}) {
        trae()->setFocus();
        QTest::keyClick(trae(), Qt::Key_Home);
        for (int i = 0; i < t.knude; ++i)
            QTest::keyClick(trae(), Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<TBilagsside*>()->ValgtKnude() == t.knude &&
                                                 titel() == (t.knude == 0 ? "Bilag - Debitorbilag"
                                                                          : "Bilag - Kreditorbilag"); },
                                    3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() > t.raekke; }, 3000));
        liste()->setFocus();
        QTest::keyClick(liste(), Qt::Key_Home);
        for (int i = 0; i < t.raekke; ++i)
            QTest::keyClick(liste(), Qt::Key_Down);
        ASSERT_EQ(liste()->currentIndex().row(), t.raekke);
        aabnet.clear();
        svar.nulstil();
        QTest::keyClick(liste(), Qt::Key_Menu);
        QMenu* menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
        QAction* kort = handling("popDebKred");
        ASSERT_TRUE(menu->actions().contains(kort));
        // The caption as the program names it; the menu marks an access key in it while shown.
        EXPECT_EQ(QString(kort->text()).remove(u'&'), QString::fromUtf8(t.punkt)) << t.knude;
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != kort; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), kort);
        QTest::keyClick(menu, Qt::Key_Return);
        if (t.kort) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !aabnet.isEmpty(); }, 3000)) << t.kort;
            EXPECT_EQ(aabnet, QStringList{QString::fromUtf8(t.kort)});
            EXPECT_TRUE(svar.spurgt().empty());
        } else {
            ASSERT_EQ(svar.spurgt().size(), 1U);
            EXPECT_EQ(svar.spurgt()[0].tekst, "Der er ikke angivet debitor-/kreditornr. på det markerede bilag.");
            EXPECT_EQ(svar.spurgt()[0].titel, "Information");
            EXPECT_TRUE(aabnet.isEmpty());
        }
    }
    lukUdenAtGemme();
}

// "Krediter faktura" from the pop-up for an invoice whose debtor has no card: the error, and no
// editor.
TEST_F(BilagssideTest, CreditingAnInvoiceWithoutItsCardTellsWhy) {
    visBilag();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QStringList vinduer;
    test::ModalSvarer modal([&](QWidget* m) {
        vinduer << QString::fromLatin1(m->metaObject()->className());
        m->close();
    });
    liste()->setFocus();
    QTest::keyClick(liste(), Qt::Key_Home);
    ASSERT_EQ(liste()->currentIndex().data().toString(), "1002");
    QAction* krediter = handling("actCreditInvoice");
    ASSERT_TRUE(QTest::qWaitFor([&] { return krediter->isEnabled(); }, 2000));
    QTest::keyClick(liste(), Qt::Key_Menu);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    for (int i = 0; i < menu->actions().size() && menu->activeAction() != krediter; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), krediter);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !svar.spurgt().empty(); }, 3000));
    ASSERT_EQ(svar.spurgt().size(), 1U);
    EXPECT_EQ(svar.spurgt()[0].tekst, "Der er opstået en fejl, som gjorde at Kvistborg ikke kunne hente informationer "
                                      "til at kreditere fakturaen.");
    EXPECT_EQ(svar.spurgt()[0].titel, "Fejl");
    EXPECT_TRUE(vinduer.isEmpty()) << vinduer.join('|').toStdString();
    lukUdenAtGemme();
}

// Without a marked row the menu key opens the pop-up of new documents, each with the picture its
// document's row will have.
TEST_F(BilagssideTest, TheNewDocumentsInThePopUpShowTheirKindsPictures) {
    visBilag();
    liste()->setFocus();
    QTest::keyClick(liste(), Qt::Key_Home);
    liste()->clearSelection();
    QTest::keyClick(liste(), Qt::Key_Menu);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    EXPECT_EQ(menu->objectName(), "popLwFakUmark");
    const std::pair<const char*, int> nye[] = {{"actTilbud", 65}, {"actSalgsFaktura", 57}, {"actSalgsKreditnota", 49},
                                               {"actKoebsfaktura", 63}, {"actKoebsKreditnota", 51}};
    for (const auto& [navn, billede] : nye) {
        QAction* a = handling(navn);
        ASSERT_TRUE(menu->actions().contains(a)) << navn;
        EXPECT_EQ(a->icon().cacheKey(), BilagIkonBillede(billede).cacheKey()) << navn;
    }
    menu->close();
    lukUdenAtGemme();
}

// While the list is filled the status bar says so; then it shows the page's key hints again, or
// on another page what stood there before.
TEST_F(BilagssideTest, TheStatusBarTellsWhileTheListIsFilled) {
    visBilag();
    QStringList underFyldning;
    QObject::connect(liste()->model(), &QAbstractItemModel::modelAboutToBeReset, window.get(),
                     [&] { underFyldning << hint(); });
    QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !underFyldning.isEmpty(); }, 3000));
    EXPECT_EQ(underFyldning, QStringList{"Indlæser fakturaer..."});
    EXPECT_EQ(hint(), "Skift gruppe med piletasterne");

    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 1);
    const QString kladdehjaelp = hint();
    EXPECT_NE(kladdehjaelp, "Skift gruppe med piletasterne");
    underFyldning.clear();
    window->findChild<TBilagsside*>()->VisBilagsliste(false, false);
    EXPECT_EQ(underFyldning, QStringList{"Indlæser fakturaer..."});
    EXPECT_EQ(hint(), kladdehjaelp);
    lukUdenAtGemme();
}

// The marked documents' pop-up keeps its commands in their order: the document output, then the
// letters, then the dunning and payment commands; the separator before the dunning shows for a
// posted invoice only.
TEST_F(BilagssideTest, TheMarkedMenuKeepsItsOrderAndSeparatesTheDunningOfAnInvoice) {
    visBilag();
    auto* side = window->findChild<TBilagsside*>();
    ASSERT_NE(side, nullptr);
    // The invoice, the order and the credit note, as the file holds them.
    ASSERT_EQ(kolonne(0), QStringList({"1002", "5", "1001"}));
    for (const auto& [raekke, adskilt] : std::initializer_list<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}}) {
        liste()->selectionModel()->setCurrentIndex(liste()->model()->index(raekke, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QMenu* mark = side->AabnMenu(QPoint(5, 5));
        ASSERT_EQ(mark->objectName(), "popLwFakMark");
        QStringList navne;
        bool n67 = false;
        for (QAction* a : mark->actions()) {
            if (a->objectName() == "N67") n67 = a->isVisible();
            if (!a->isSeparator()) navne << a->objectName();
        }
        EXPECT_EQ(n67, adskilt) << raekke;
        QStringList orden;
        for (const QString& n : navne)
            if (QStringList({"actLavPDF", "actEBilag", "actEmail", "actGiro", "actKuvert", "actPicklist", "actPaaMin",
                             "actCreditInvoice", "actEBetaling", "actKontokort"})
                    .contains(n))
                orden << n;
        EXPECT_EQ(orden, QStringList({"actLavPDF", "actEBilag", "actEmail", "actGiro", "actKuvert", "actPicklist",
                                      "actPaaMin", "actCreditInvoice", "actEBetaling", "actKontokort"}))
            << navne.join("|").toStdString();
        mark->close();
    }
    lukUdenAtGemme();
}

// The list's column widths and the node last chosen come from the settings ("Faktura"/"Kol<n>",
// "FaktUdvIndex") when the window starts.
TEST_F(BilagssideTest, ColumnWidthsAndTheLastNodeComeFromTheSettings) {
    lukUdenAtGemme();
    RegIni().writeInteger("Faktura", "Kol1", 222);
    RegIni().writeInteger("Faktura", "Kol5", 140);
    RegIni().writeInteger("Faktura", "FaktUdvIndex", 2);
    startMedSaet1();
    visBilag();
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Debitorbilag/Ordrer"; }, 3000)) << titel().toStdString();
    EXPECT_EQ(liste()->columnWidth(1), 222);
    EXPECT_TRUE(liste()->isColumnHidden(5));
    QTest::keyClick(trae(), Qt::Key_Home);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Debitorbilag"; }, 3000));
    EXPECT_EQ(liste()->columnWidth(1), 222);
    EXPECT_EQ(liste()->columnWidth(5), 140);
    lukUdenAtGemme();
}

// Until the user chose otherwise the documents page starts on node 5 (the sales invoices) with
// nodes 0 and 11 of its tree open and the others closed ("FaktUdvIndex" 5, "FakturaTrae" 2049); a
// stored tree opens what it says.
TEST_F(BilagssideTest, TheTreeStartsOnTheSalesInvoicesWithItsStandardNodesOpen) {
    struct Sag {
        qint64 trae; // -1: nothing stored
        std::vector<int> aabne;
    };
    const Sag sager[] = {{-1, {0, 11}}, {1 + 4 + 524288, {0, 2, 19}}};
    for (const Sag& sag : sager) {
        SCOPED_TRACE(sag.trae);
        lukUdenAtGemme();
        startMedSaet1();
        if (sag.trae >= 0) RegIni().writeInteger("Start", "FakturaTrae", sag.trae);
        else RegIni().deleteValue("Start", "FakturaTrae");
        RegIni().deleteValue("Faktura", "FaktUdvIndex");
        visBilag();
        ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Debitorbilag/Fakturaer"; }, 3000))
            << titel().toStdString();
        std::vector<int> aabne;
        int i = 0;
        for (QTreeWidgetItemIterator it(trae()); *it; ++it, ++i)
            if ((*it)->isExpanded()) aabne.push_back(i);
        EXPECT_EQ(aabne, sag.aabne);
    }
    lukUdenAtGemme();
}

// Enter in the find box searches the documents listed and shows the hits under "Søgeresultat";
// Escape in the tree goes back to the node the search started from.
TEST_F(BilagssideTest, TheFindBoxSearchesTheListedDocuments) {
    visBilag();
    auto* find = window->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    ASSERT_TRUE(find->isEnabled());
    find->setFocus();
    QTest::keyClicks(find, "kunden");
    QTest::keyClick(find, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Søgeresultat"; }, 3000));
    EXPECT_EQ(kolonne(0), QStringList({"5", "1001"}));
    EXPECT_EQ(liste()->model()->headerData(12, Qt::Horizontal).toString(), "Kontonr.");
    // The hits' totals, the credit note negative: 200 - 125.
    EXPECT_EQ(info(),
              "2 bilag   Beløb: 75,00 (60,00 ekskl. moms)   Saldo: 75,00. Søgning på \"kunden\" i Bilag - "
              "Debitorbilag");

    trae()->setFocus();
    QTest::keyClick(trae(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Debitorbilag"; }, 3000));
    EXPECT_EQ(liste()->model()->rowCount(), 3);
    lukUdenAtGemme();
}

// The search result is read again from the documents each time its node is shown after the
// first: a document deleted meanwhile has dropped out.
TEST_F(BilagssideTest, TheSearchResultFollowsTheDocumentsWhenShownAgain) {
    visBilag();
    auto* find = window->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    find->setFocus();
    QTest::keyClicks(find, "kunden");
    QTest::keyClick(find, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Søgeresultat"; }, 3000));
    ASSERT_EQ(kolonne(0), QStringList({"5", "1001"}));
    trae()->setFocus();
    QTest::keyClick(trae(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Debitorbilag"; }, 3000));

    // F4 deletes the order (id 5), the question answered Yes.
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    liste()->setFocus();
    QTest::keyClick(liste(), Qt::Key_Home);
    QTest::keyClick(liste(), Qt::Key_Down);
    ASSERT_EQ(liste()->currentIndex().data().toString(), "5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actSlet")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kolonne(0).size() == 2 && !kolonne(0).contains("5"); }, 3000))
        << kolonne(0).join('|').toStdString() << " " << svar.beskeder().join('|').toStdString();

    trae()->setFocus();
    QTest::keyClick(trae(), Qt::Key_End);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Søgeresultat"; }, 3000));
    EXPECT_EQ(kolonne(0), QStringList({"1001"}));
    lukUdenAtGemme();
}

// Ctrl+Shift+F on a posted invoice puts it into the journal: Yes on a new line at the end, with its
// number and open amount; on a document without a number the command is off.
TEST_F(BilagssideTest, AnInvoiceGoesIntoTheJournal) {
    visBilag();
    const int foer = window->regnskab().Kladde.AntalLinjer();
    liste()->setFocus();
    ASSERT_EQ(kolonne(0).value(liste()->currentIndex().row()), "1002"); // the list opens on its first row
    QAction* indsaet = handling("actIndsaetFakIKladde");
    ASSERT_NE(indsaet, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return indsaet->isEnabled(); }, 2000));
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(svar.spurgt().size(), 1u);
        EXPECT_EQ(svar.spurgt()[0].titel, "Indsæt faktura i kassekladde");
    }
    const TKladde& kladde = window->regnskab().Kladde;
    ASSERT_EQ(kladde.AntalLinjer(), foer + 1);
    EXPECT_EQ(kladde.Celle(KladdeKolFaktura, foer + 1), "1002");
    EXPECT_TRUE(kladde.Celle(KladdeKolTekst, foer + 1).startsWith("F1002"))
        << kladde.Celle(KladdeKolTekst, foer + 1).toStdString();

    QTest::keyClick(liste(), Qt::Key_Down); // the order has no number yet
    ASSERT_TRUE(QTest::qWaitFor([&] { return !indsaet->isEnabled(); }, 2000));
    lukUdenAtGemme();
}

// "Overskriv eksisterende tekst ved fakturaindsættelse": an invoice put into a journal line that
// already has a text (answering "Nej": the current line) replaces that text only when the setting
// is on; the invoice's number goes in either way.
TEST_F(BilagssideTest, InsertingAnInvoiceOverwritesTheLinesTextOnlyWhenSet) {
    visBilag();
    liste()->setFocus();
    QAction* indsaet = handling("actIndsaetFakIKladde");
    ASSERT_TRUE(QTest::qWaitFor([&] { return indsaet->isEnabled(); }, 2000));
    TKladde& kladde = window->regnskab().Kladde;
    for (const bool overskriv : {false, true}) {
        RegIni().writeBool(QStringLiteral("Start"), QStringLiteral("OverskrivTekst"), overskriv);
        kladde.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Husleje maj"));
        kladde.SaetCelle(KladdeKolFaktura, 1, QString());
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(svar.spurgt().size(), 1u);
        EXPECT_EQ(kladde.Celle(KladdeKolFaktura, 1), "1002") << overskriv;
        const QString tekst = kladde.Celle(KladdeKolTekst, 1);
        if (overskriv) {
            EXPECT_TRUE(tekst.startsWith("F1002")) << tekst.toStdString();
        } else {
            EXPECT_EQ(tekst, "Husleje maj");
        }
    }
    lukUdenAtGemme();
}

// With "keep sorting" on, the order chosen by a column stays when another node is chosen.
TEST_F(BilagssideTest, KeepSortingKeepsTheOrderAcrossNodes) {
    RegIni().writeBool("Start", "KeepSorting", true);
    visBilag();
    QHeaderView* hoved = liste()->header();
    QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                      QPoint(hoved->sectionViewportPosition(3) + 5, hoved->height() / 2));
    ASSERT_EQ(kolonne(0), QStringList({"1001", "5", "1002"}));
    trae()->setFocus();
    QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Debitorbilag/Tilbud"; }, 3000));
    QTest::keyClick(trae(), Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Debitorbilag"; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 3; }, 3000));
    EXPECT_EQ(kolonne(0), QStringList({"1001", "5", "1002"}));
    lukUdenAtGemme();
}

// With the list focused and one row selected the info line names the card that holds the
// document's debtor number.
TEST_F(BilagssideTest, TheInfoLineNamesTheSelectedDocumentsCard) {
    visBilag();
    QStringList kort(21);
    kort[0] = "17";
    kort[1] = "Anders And";
    kort[19] = "100001";
    window->regnskab().Kort.KortListe = {SkrivKommatekst(kort)};
    liste()->setFocus();
    QTest::keyClick(liste(), Qt::Key_Down); // the order, whose card is not in the list
    ASSERT_TRUE(QTest::qWaitFor([&] { return info().isEmpty(); }, 2000)) << info().toStdString();
    QTest::keyClick(liste(), Qt::Key_Down); // the credit note of debtor 100001
    ASSERT_TRUE(QTest::qWaitFor([&] { return info() == "17 Anders And"; }, 2000)) << info().toStdString();
    lukUdenAtGemme();
}

// Headers no document can have reach the page (a rate that is no number, amounts whose sum leaves
// the range): the rows show "ugyldigt" for the amounts they cannot give, the info line says the
// sums cannot be made, and the window goes on working through the tree and the keys.
TEST_F(BilagssideTest, HeadersWithImpossibleValuesNeitherEndTheWindowNorOverflowItsSums) {
    visBilag();
    TFakturaRec kurs = bilag(0, 1003, 6, 10000, 100001);
    kurs.Kurs = 1e300;
    TFakturaRec stor1 = bilag(0, 1004, 7, 5'000'000'000'000'000'000LL, 100001);
    TFakturaRec stor2 = bilag(0, 1005, 8, 5'000'000'000'000'000'000LL, 100001);
    stor1.Kurs = stor2.Kurs = 1;
    window->regnskab().Salgsbilag.push_back(kurs);
    window->regnskab().Salgsbilag.push_back(stor1);
    window->regnskab().Salgsbilag.push_back(stor2);
    // Down to "Fakturaer" (position 5) and back up to the root: the list is filled for each.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(trae(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Debitorbilag/Fakturaer"; }, 3000));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(trae(), Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel() == "Bilag - Debitorbilag"; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 6; }, 3000));
    EXPECT_TRUE(kolonne(3).contains("ugyldigt")) << kolonne(3).join('|').toStdString();
    EXPECT_EQ(info(), "6 bilag   Beløb: kan ikke beregnes (kan ikke beregnes ekskl. moms)   Saldo: kan ikke beregnes");
    // Every row marked: the selected documents' sums say the same.
    liste()->setFocus();
    QTest::keyClick(liste(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return info().contains("kan ikke beregnes"); }, 2000)) << info().toStdString();
    // A sort by the amount column still works.
    QHeaderView* hoved = liste()->header();
    QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                      QPoint(hoved->sectionViewportPosition(3) + 5, hoved->height() / 2));
    EXPECT_EQ(liste()->model()->rowCount(), 6);
    EXPECT_TRUE(window->isVisible());
    lukUdenAtGemme();
}

// A sales header file with one record whose rate is no number, opened at the start as the last set:
// the damage is named before the window opens the set. "Nej" leaves it closed and every byte as it
// was; "Ja" keeps a copy, opens the documents that can be read, and the documents page fills.
TEST_F(BilagssideTest, ADamagedHeaderFileIsNamedAtTheStartAndTheUserChooses) {
    QByteArray s;
    for (const TFakturaRec& r : m_salg)
        s += r.tilBytes();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(s.data() + 1 * TFakturaRec::Stoerrelse + 52, &nan, sizeof nan);
    env.writeFile(relativ("fakturaer_s.dat"), s);
    const QString fil = QDir::toNativeSeparators(m_mappe + "fakturaer_s.dat");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        const auto forrige = TfrmKvist::SaetStartDialog([](TfrmKvist&, int) { return false; });
        window = std::make_unique<TfrmKvist>();
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !svar.beskeder().isEmpty(); }, 5000));
        EXPECT_FALSE(window->RegnskabAabent());
        EXPECT_TRUE(svar.beskeder()[0].contains(
            fil + " er beskadiget: post 2 (bilag-id 5): kursen er ikke en gyldig kurs (læst: nan) og er sat til 100"))
            << svar.beskeder()[0].toStdString();
        EXPECT_EQ(test::laesFil(m_mappe + "fakturaer_s.dat"), s);
        window.reset();
        TfrmKvist::SaetStartDialog(forrige);
    }
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        ASSERT_TRUE(visVindue()) << svar.beskeder().join('\n').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 5);
        // The order with the unreadable rate is kept, its rate set to 100.
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 3; }, 3000));
        TFakturaListe paaDisk;
        LaesFakturafil(m_mappe + "fakturaer_s.dat", paaDisk);
        ASSERT_EQ(paaDisk.size(), 3u);
        EXPECT_EQ(paaDisk[1].Id, 5);
        EXPECT_EQ(paaDisk[1].Kurs, 100);
        const QStringList kopier = QDir(m_mappe).entryList({"beskadiget_fakturaer_s_*.dat"});
        ASSERT_EQ(kopier.size(), 1);
        EXPECT_EQ(test::laesFil(m_mappe + kopier[0]), s);
        lukUdenAtGemme();
    }
}
