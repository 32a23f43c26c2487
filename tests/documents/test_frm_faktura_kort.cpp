// The document editor's card and header fields: the card number and what it fetches, the user
// fields and their labels, the header's pages and the letters of their captions, a typed date, the
// languages, the payment id, a delivery address from another card and a long list of e-mail
// addresses.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QDialog>
#include <QTableWidget>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "common/access_keys.h"
#include "common/cell_shown.h"
#include "documents/orders.h"
#include "documents/forms/frm_faktura.h"
#include "exchange/edocument.h"
#include "foundation/comma_text.h"
#include "foundation/userdata.h"
#include "layouts/layout_folders.h"
#include "ledger/debkred_postings.h"
#include "ledger/engine_fixture.h"
#include "platform/reg_ini.h"
#include "sets/currency.h"
#include "sets/set_properties.h"
#include "documents/faktura_vindue_fixture.h"

using namespace kvist;
using kvist::test::AabentSaet;
using kvist::test::FakturaVindueTest;

// A purchase invoice's payment id carries its check digit.
TEST_F(FakturaVindueTest, PaymentIdIsChecked) {
    for (const auto& [id, gyldigt] : std::initializer_list<std::pair<const char*, bool>>{
             {"79927398713", true}, {"79927398710", false}, {"0", true}, {"12a", false}, {"", false}})
        EXPECT_EQ(TjekBetalingsId(QString::fromLatin1(id)), gyldigt) << id;
    TfrmFaktura f(k, 2, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    EXPECT_EQ(f.txbRykkerstatus->text(), "Elektronisk betaling");
    EXPECT_EQ(f.isgRykker->item(1, 0)->text(), "Betalings-ID");
    f.isgRykker->setCurrentCell(1, 1);
    f.isgRykker->item(1, 1)->setText(QStringLiteral("79927398710"));
    f.isgRykker->setCurrentCell(2, 1);
    EXPECT_EQ(s.svarer.beskeder(), QStringList{QString::fromUtf8("Det indtastede betalings-ID er ikke gyldigt.")});
    EXPECT_EQ(f.isgRykker->item(1, 1)->text(), "79927398710") << "the text stays";
}

// The user-field labels carry the fields' names ("Klik for feltnavn" for one without), a sales
// invoice marks the fields an electronic invoice uses, and a click on a label names the fields.
TEST_F(FakturaVindueTest, UserFieldLabelsShowTheNamesAndAClickNamesThem) {
    QStringList navne = {QString(), QStringLiteral("Rekvisitionsnr."), QStringLiteral("Deres ref."),
                         QStringLiteral("CVR-nr."), QStringLiteral("EAN-lokationsnr."), QStringLiteral("Intern konto")};
    k.Feltnavn = [&](int nr) { return navne.value(nr - 1); };
    int klik = 0;
    k.RedigerFeltnavne = [&](QWidget*) {
        ++klik;
        navne[0] = QStringLiteral("Projekt");
        return true;
    };
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    QStringList tekster;
    for (QLabel* l : f.lblEx)
        tekster << l->text();
    EXPECT_EQ(tekster, (QStringList{"Klik for feltnavn", "Rekvisitionsnr.:*", "Deres ref.:*", "CVR-nr.:*",
                                    "EAN-lokationsnr.:", "Intern konto:"}));
    QTest::mouseClick(f.lblEx[0], Qt::LeftButton);
    EXPECT_EQ(klik, 1);
    EXPECT_EQ(f.lblEx[0]->text(), "Projekt:");
    TfrmFaktura koeb(k, 2, s.svarer);
    EXPECT_EQ(koeb.lblEx[1]->text(), "Rekvisitionsnr.:") << "a purchase has no electronic invoice";
}

// Passing through the card number field of a stored document keeps the document's own address;
// a number typed there fetches the card again.
TEST_F(FakturaVindueTest, LeavingTheCardNumberUntouchedKeepsTheDocumentsAddress) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        f.txtDebKred->setText(QStringLiteral("1"));
        f.HentKort();
        f.memAdresse->setPlainText(QStringLiteral("Kunde A/S\nAtt.: Karen Andersen"));
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    TfrmFaktura o(k, 0, s.svarer);
    o.AabnBilag(s.regnskab->Salgsbilag[0], false);
    ASSERT_NO_FATAL_FAILURE(vis(o));
    const QString gemt = QStringLiteral("Kunde A/S\nAtt.: Karen Andersen");
    ASSERT_EQ(o.memAdresse->toPlainText(), gemt);
    o.txtDebKred->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.txtDebKred->hasFocus(); }));
    tast(Qt::Key_Tab);
    EXPECT_EQ(o.memAdresse->toPlainText(), gemt);

    o.txtDebKred->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.txtDebKred->hasFocus(); }));
    o.txtDebKred->selectAll();
    skriv(QStringLiteral("1"));
    tast(Qt::Key_Tab);
    EXPECT_FALSE(o.memAdresse->toPlainText().contains(QStringLiteral("Karen")));
    EXPECT_TRUE(o.memAdresse->toPlainText().contains(QStringLiteral("Kunde A/S")));
}

// The card field takes the card's number. A number typed there that is no card's (the customer's
// debtor number, the supplier's creditor number, a number of nobody) and left with Tab changes
// nothing of the header; OK then stores nothing, tells so and names the card the number belongs
// to, and the cursor is back in the field. The card's number typed over it is stored as the card's
// account.
TEST_F(FakturaVindueTest, ANumberOfNoCardIsToldOnOkAndNothingIsStoredWithoutTheCard) {
    struct Tilfaelde {
        int art;
        const char* skrevet;
        const char* kortnr;
        const char* besked; // all of what OK tells
        qint32 konto;       // the account stored once the card's number is typed
    };
    const Tilfaelde tabel[] = {
        {0, "100123", "1",
         "Der findes intet kort nr. 100123, og bilaget er ikke gemt. Feltet \"Debitor\" skal have kortets nummer "
         "(F9 i feltet vælger et kort). Debitornr. 100123 er kort nr. 1, Kunde A/S.",
         100123},
        {2, "200200", "2",
         "Der findes intet kort nr. 200200, og bilaget er ikke gemt. Feltet \"Kreditor\" skal have kortets nummer "
         "(F9 i feltet vælger et kort). Kreditornr. 200200 er kort nr. 2, Leverandør ApS.",
         200200},
        {0, "555", "1",
         "Der findes intet kort nr. 555, og bilaget er ikke gemt. Feltet \"Debitor\" skal have kortets nummer "
         "(F9 i feltet vælger et kort).",
         100123},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.skrevet);
        const QString fil = FakturafilNavn(s.mappe, t.art);
        QFile::remove(fil);
        TFakturaListe& liste = t.art == 2 ? s.regnskab->Koebsbilag : s.regnskab->Salgsbilag;
        liste.clear();
        TfrmFaktura f(k, t.art, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        f.txtDebKred->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtDebKred->hasFocus(); }));
        skriv(QString::fromUtf8(t.skrevet));
        tast(Qt::Key_Tab);
        EXPECT_TRUE(f.memAdresse->toPlainText().isEmpty()) << f.memAdresse->toPlainText().toStdString();
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
        if (t.art == 2) f.txtKredFakNr->setText(QStringLiteral("4711"));
        s.svarer.nulstil();
        tast(Qt::Key_O, Qt::AltModifier); // the mnemonic clicks after a short animation
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s.svarer.beskeder().isEmpty() || !f.isVisible(); }));
        ASSERT_EQ(s.svarer.beskeder(), QStringList{QString::fromUtf8(t.besked)});
        EXPECT_EQ(s.svarer.spurgt()[0].flag, unsigned(MB_OK | MB_ICONWARNING));
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.txtDebKred->hasFocus());
        EXPECT_TRUE(liste.empty());
        EXPECT_FALSE(QFile::exists(fil));

        // The card's number over it: the card's address, and the card's account stored.
        skriv(QString::fromUtf8(t.kortnr));
        tast(Qt::Key_Tab);
        EXPECT_FALSE(f.memAdresse->toPlainText().isEmpty());
        s.svarer.nulstil();
        tast(Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
        TFakturaListe gemt;
        LaesFakturafil(fil, gemt);
        ASSERT_EQ(gemt.size(), 1U);
        EXPECT_EQ(gemt[0].Konto, t.konto);
    }
}

// The card's fields reach the document's user fields by the settings' card mapping: with the
// defaults "Deres ref." takes the e-mail, "CVR-nr." and "EAN-lokationsnr." the card's user fields 2
// and 3; a mapping changed to "Kontaktperson" takes that field instead. A purchase invoice takes
// the supplier's bank account into its payment grid.
TEST_F(FakturaVindueTest, TheCardsFieldsReachTheUserFieldsByTheSettingsMapping) {
    QStringList kort = KortFelter(s.regnskab->Kort.KortListe[0]);
    kort[6] = QStringLiteral("Karen Andersen");
    kort[8] = QStringLiteral("indkoeb@kunde.dk");
    kort[14] = QStringLiteral("29189889");
    kort[18] = QStringLiteral("5798000000001");
    kort[27] = QStringLiteral("K-7");
    s.regnskab->Kort.KortListe[0] = SkrivKommatekst(kort);
    const auto felter = [&] {
        TfrmFaktura f(k, 0, s.svarer);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.txtDebKred->setFocus();
        skriv(QStringLiteral("1"));
        tast(Qt::Key_Tab);
        QStringList ud;
        for (QLineEdit* e : f.txtEx)
            ud << e->text();
        EXPECT_EQ(f.cmbSprog->currentIndex(), 2);
        return ud;
    };
    // The card's group gives the language too.
    s.regnskab->IniListe.WriteInteger(QStringLiteral("DebGrp\\Kunder"), QStringLiteral("Sprogkode"), 2);
    EXPECT_EQ(felter(), (QStringList{"", "", "indkoeb@kunde.dk", "29189889", "5798000000001", "K-7"}));
    RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("KarFelt1"), 6);
    RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("KarFelt3"), 0);
    EXPECT_EQ(felter(), (QStringList{"Karen Andersen", "", "", "29189889", "5798000000001", "K-7"}));

    // One document per card: the mapped fields come from each card, shown as the recipients.
    TfrmFaktura flere(k, 0, s.svarer);
    flere.SaetModtagere({s.regnskab->Kort.KortListe[0], s.regnskab->Kort.KortListe[0]});
    EXPECT_EQ(flere.txtEx[0]->text(), "[2 modtagere]");
    EXPECT_FALSE(flere.txtEx[0]->isEnabled());
    EXPECT_TRUE(flere.txtEx[1]->isEnabled());

    QStringList lev = KortFelter(s.regnskab->Kort.KortListe[1]);
    lev[15] = QStringLiteral("1234 0001234567");
    s.regnskab->Kort.KortListe[1] = SkrivKommatekst(lev);
    TfrmFaktura koeb(k, 2, s.svarer);
    koeb.txtDebKred->setText(QStringLiteral("2"));
    koeb.HentKort();
    EXPECT_EQ(koeb.isgRykker->item(2, 1)->text(), "1234 0001234567");
}

// A date typed after a mouse click in the date field: the click selects the part under it, and
// the typed date lands whole; "d" sets today.
TEST_F(FakturaVindueTest, ADateTypedAfterAClickLands) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    auto* tekst = f.dtpDato->findChild<QLineEdit*>();
    ASSERT_NE(tekst, nullptr);
    const int x = tekst->fontMetrics().horizontalAdvance(QStringLiteral("1")) + 2;
    QTest::mouseClick(tekst, Qt::LeftButton, Qt::NoModifier, QPoint(x, tekst->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.dtpDato->hasFocus(); }));
    skriv(QStringLiteral("15-03-2025"));
    EXPECT_EQ(f.dtpDato->date(), QDate(2025, 3, 15));
    skriv(QStringLiteral("d"));
    EXPECT_EQ(f.dtpDato->date(), QDate::currentDate());
    // "g" is yesterday, in the due date too.
    for (QDateEdit* d : {f.dtpDato, f.dtpForfald}) {
        d->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->hasFocus(); }));
        skriv(QStringLiteral("g"));
        EXPECT_EQ(d->date(), QDate::currentDate().addDays(-1)) << d->objectName().toStdString();
    }
}

// The header's pages by their access keys, with fields wide enough for a 13-digit EAN; the line
// information above the grid (account name and the line's margin); the rate of a document in
// euro; a posted document's open amount under "Saldo:".
TEST_F(FakturaVindueTest, HeaderPagesLineInformationRateAndBalance) {
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(f.pagHoved->tabText(f.pagHoved->currentIndex()), "B&asisoplysninger");
        EXPECT_FALSE(f.lblSaldo->isVisible());
        EXPECT_FALSE(f.lblKurs->isVisible());
        tast(Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(f.pagHoved->tabText(f.pagHoved->currentIndex()), "Bruger&felter");
        EXPECT_TRUE(f.txtEx[4]->isVisible());
        EXPECT_GE(f.txtEx[4]->width(), f.txtEx[4]->fontMetrics().horizontalAdvance(QStringLiteral("5798000000001")));
        tast(Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(f.pagHoved->tabText(f.pagHoved->currentIndex()), "Frag&toplysninger");
        EXPECT_TRUE(f.lblVaegt->isVisible());
        tast(Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(f.dtpDato->isVisible());

        f.txtDebKred->setText(QStringLiteral("1"));
        f.HentKort();
        ASSERT_NO_FATAL_FAILURE(tilGitter(f));
        linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
        linje(QString(), QStringLiteral("Fragt"), QString());
        ASSERT_TRUE(f.isgVarer->FocusCell(1, 1));
        EXPECT_EQ(f.lblVareInfo->text(), QString::fromUtf8("Linje 1  -  Kontonavn: Salg af varer, Danmark   Købspris: "
                                                           "40,00   Dækningsbidrag: 59,99   Dækningsgrad: ") +
                                             QLocale().toString(60.0, 'f', 1) + "%");
        ASSERT_TRUE(f.isgVarer->FocusCell(2, 2));
        EXPECT_EQ(f.lblVareInfo->text(), "Linje 2  -  Kontonavn: [Ingen konto valgt]");
        // The line information shows whole, at the right end of the bar above the grid.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return f.lblVareInfo->width() >= f.lblVareInfo->fontMetrics().horizontalAdvance(f.lblVareInfo->text());
        }));
        const QRect info(f.lblVareInfo->mapTo(&f, QPoint(0, 0)), f.lblVareInfo->size());
        const QRect gitter(f.isgVarer->mapTo(&f, QPoint(0, 0)), f.isgVarer->size());
        EXPECT_LE(info.bottom(), gitter.top());
        EXPECT_EQ(gitter.right() - info.right(), 4);
        f.btnVisSkjul->click();
        ASSERT_TRUE(f.isgVarer->FocusCell(1, 1));
        EXPECT_EQ(f.lblVareInfo->text(), "Linje 1  -  Kontonavn: Salg af varer, Danmark");

        f.cmbValuta->setCurrentIndex(f.cmbValuta->findText(QStringLiteral("EUR")));
        EXPECT_TRUE(f.lblKurs->isVisible());
        EXPECT_EQ(f.lblKurs->text(), "Kurs: 745,5000");
        f.cmbValuta->setCurrentIndex(f.cmbValuta->findText(QStringLiteral("DKK")));
        EXPECT_FALSE(f.lblKurs->isVisible());

        f.chkBogfoer->setChecked(true);
        for (int i = 0; i < 4; ++i)
            s.svarer.svar(IDYES);
        f.btnOK->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    }
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    TfrmFaktura o(k, 0, s.svarer);
    o.AabnBilag(s.regnskab->Salgsbilag[0], false);
    ASSERT_NO_FATAL_FAILURE(vis(o));
    EXPECT_TRUE(o.lblSaldo->isVisible());
    EXPECT_EQ(o.lblSaldo->text(), "124,99");
    EXPECT_EQ(o.lblSaldo->palette().color(QPalette::WindowText), QColor(128, 0, 0));
}

// The language box offers the label file's languages, in the order of their label sets: the
// program's list, or the user's own label file's.
TEST_F(FakturaVindueTest, TheLanguagesAreTheLabelFilesLanguages) {
    test::LayoutMapper mapper;
    const auto sprog = [this] {
        TfrmFaktura f(k, 0, s.svarer);
        QStringList l;
        for (int i = 0; i < f.cmbSprog->count(); ++i)
            l << f.cmbSprog->itemText(i);
        return l;
    };
    EXPECT_EQ(sprog(), QStringList({"Dansk", "Engelsk", "Tysk", "Fransk", "Spansk"}));
    GemSprogliste(QStringLiteral("Dansk,Engelsk,Færøsk"), QString(), BrugerEtiketFil());
    EXPECT_EQ(sprog(), QStringList({"Dansk", "Engelsk", "Færøsk"}));
}

// The delivery address's pop-up menu (Shift+F10) finds it on a card chosen in the card picker:
// "Find adresse..." takes the card's address, "Find leveringsadresse..." its delivery address. The
// document's own card, address and user fields stay.
TEST_F(FakturaVindueTest, TheDeliveryAddressIsFoundOnAnotherCard) {
    const QString lager = fakturaFelter({{0, "7"}, {1, "Lager A/S"}, {2, "Havnen 2"}, {4, "8000"}, {5, "Aarhus C"},
                                         {14, "87654321"}, {17, "\"Port 4\",\"Havnen 2\""}, {21, "1"}},
                                        AntalKortfelter);
    QStringList startet;
    k.VaelgKort = [&](bool kreditor, const QString& start, QWidget*) {
        startet << QStringLiteral("%1:%2").arg(kreditor).arg(start);
        return lager;
    };
    struct Tilfaelde {
        const char* punkt;
        QStringList levAdr;
    };
    const Tilfaelde tilfaelde[] = {{"Find adresse...", KortAdresseblok(KortFelter(lager))},
                                   {"Find leveringsadresse...", {"Port 4", "Havnen 2"}}};
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.punkt);
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        const QString adresse = f.memAdresse->toPlainText();
        const QString ex = f.txtEx[0]->text();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        tast(Qt::Key_G, Qt::AltModifier); // "Leverin&gsadresse:"
        ASSERT_TRUE(f.memLevAdr->hasFocus());
        tast(Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        }));
        QStringList punkter;
        QAction* valgt = nullptr;
        for (QAction* a : menu->actions()) {
            punkter << a->text();
            if (a->text() == QString::fromUtf8(t.punkt)) valgt = a;
        }
        EXPECT_EQ(punkter, QStringList({"Find adresse...", "Find leveringsadresse..."}));
        ASSERT_NE(valgt, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(valgt).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.memLevAdr->toPlainText() == t.levAdr.join(u'\n'); }))
            << f.memLevAdr->toPlainText().toStdString();
        EXPECT_EQ(f.txtDebKred->text(), "1");
        EXPECT_EQ(f.memAdresse->toPlainText(), adresse);
        EXPECT_EQ(f.txtEx[0]->text(), ex);
    }
    EXPECT_EQ(startet, QStringList({"0:1", "0:1"}));
}

namespace {

// The letter a caption gives its control; none for a caption without one.
QChar adgangstast(const QString& tekst) {
    const qsizetype i = tekst.indexOf(u'&');
    return i >= 0 && i + 1 < tekst.size() ? tekst.at(i + 1).toLower() : QChar();
}

// Each tab of the header's pages whose letter a shown caption (or another tab) takes too.
QStringList fanerMedDelteTaster(const TfrmFaktura& f) {
    QStringList tekster;
    for (const QLabel* l : f.findChildren<QLabel*>())
        if (l->buddy() && l->isVisible()) tekster << l->text();
    for (const QAbstractButton* b : f.findChildren<QAbstractButton*>())
        if (b->isVisible()) tekster << b->text();
    QStringList delte;
    for (int i = 0; i < f.pagHoved->count(); ++i) {
        const QString fane = f.pagHoved->tabText(i);
        const QChar tast = adgangstast(fane);
        for (const QString& t : tekster)
            if (!tast.isNull() && adgangstast(t) == tast) delte << fane + QStringLiteral(" / ") + t;
        tekster << fane;
    }
    return delte;
}

} // namespace

// Each kind of document gives the captions and the header's tabs it shows letters of their own: a
// credit note's offset invoice and the EU sales list no longer share M, nor the creditor's voucher
// number and the freight tab T.
TEST_F(FakturaVindueTest, EachKindOfDocumentGivesItsCaptionsLettersOfTheirOwn) {
    for (int art : {0, 1, 2, 3, 12}) {
        SCOPED_TRACE(art);
        TfrmFaktura f(k, art, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f, art == 2 || art == 3 ? QStringLiteral("2") : QStringLiteral("1")));
        const QStringList delte = test::DelteAdgangstaster(f) + fanerMedDelteTaster(f);
        EXPECT_TRUE(delte.isEmpty()) << delte.join(QStringLiteral(" | ")).toStdString();
        f.reject();
    }
}

namespace {

// The first and the last character position a line edit shows: where its text area's left and
// right edges fall in the text (to the nearest position, so the last character shows whole at
// n - 1 or n).
std::pair<int, int> vistITekstfelt(QLineEdit* e) {
    e->repaint();
    const int y = e->height() / 2;
    return {e->cursorPositionAt(QPoint(5, y)), e->cursorPositionAt(QPoint(e->width() - 6, y))};
}

} // namespace

// "E-mail til:" with more addresses than the field holds: the last address is in view while the
// field is left, the start when the user goes there, and leaving the field shows the end again.
TEST_F(FakturaVindueTest, ALongAddressListShowsItsLastAddressWhileTheFieldIsLeft) {
    k.MailBilag = [](const TFakturaRec&, int, const QString&, int) {};
    TfrmFaktura f(k, 0, s.svarer);
    f.resize(740, 580);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    const QString adresser =
        QStringLiteral("bogholderi@kunde-eksempel.dk;indkoeb@kunde-eksempel.dk;direktoer.jensen@kunde-eksempel.dk");
    f.txtEmail->setText(adresser);
    ASSERT_GT(f.txtEmail->fontMetrics().horizontalAdvance(adresser), f.txtEmail->width());
    const int n = int(adresser.size());
    auto [start, slut] = vistITekstfelt(f.txtEmail);
    EXPECT_GT(start, 0);
    EXPECT_GE(slut, n - 1);
    // Clicked at its start and gone to the start of the text: the start shows, then the end is
    // reached with the keys.
    QTest::mouseClick(f.txtEmail, Qt::LeftButton, {}, QPoint(6, f.txtEmail->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtEmail->hasFocus(); }));
    tast(Qt::Key_Home);
    std::tie(start, slut) = vistITekstfelt(f.txtEmail);
    EXPECT_EQ(start, 0);
    EXPECT_LT(slut, n - 1);
    tast(Qt::Key_End);
    std::tie(start, slut) = vistITekstfelt(f.txtEmail);
    EXPECT_GE(slut, n - 1);
    tast(Qt::Key_Home);
    // Left with Tab: the end shows again.
    tast(Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.txtEmail->hasFocus(); }));
    std::tie(start, slut) = vistITekstfelt(f.txtEmail);
    EXPECT_GT(start, 0);
    EXPECT_GE(slut, n - 1);
    EXPECT_EQ(f.txtEmail->text(), adresser);
    f.reject();
}
