// Find and replace in the journal, and the named searches of "erstat.dat".
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "platform/gui/message_boxes.h"
#include "common/fixture.h"
#include "kladde_fixture.h"
#include "ledger/forms/frm_erstat.h"
#include "ledger/journal.h"
#include "ledger/journal_replace.h"

using namespace kvist;

namespace {

struct ErstatLinje {
    QString dato, bilag, tekst, afstem, debet, kredit, konto, moms, faktura, sag;
};

class JournalReplaceTest : public test::KladdeIMappeTest {
protected:
    void SetUp() override {
        KladdeIMappeTest::SetUp();
        kladde.OpsaetKladdeKolonner(optDebetKredit);
        test::FyldKladde(kladde, std::vector<ErstatLinje>{
                                     {"02-01-2024", "12", "Bank gebyr", "Bank", "12,00", "", "1200", "", "", ""},
                                     {"12-01-2024", "13", "BANK rente", "Bank", "", "112,00", "1200", "", "", ""}});
        kladde.GenopbygLinjeSummer();
        kladde.SaetAendret(false);
    }
};

} // namespace

TEST_F(JournalReplaceTest, ReplacesInTheChosenColumnOrInEvery) {
    const KladdeKolonner k = kladde.Kol();
    // The text column only, case ignored: "Bank" and "BANK" both, the reconciliation account not.
    TErstatResultat r = ErstatIKladdegitter(kladde, {"bank", "Giro", false, KladdeKolTekst});
    EXPECT_EQ(r.Antal, 2);
    EXPECT_FALSE(r.BeloebAendret);
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), "Giro gebyr");
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 2), "Giro rente");
    EXPECT_EQ(kladde.Celle(k.Afstem, 1), "Bank");
    EXPECT_TRUE(kladde.Aendret());

    // Case must match: nothing found.
    EXPECT_EQ(ErstatIKladdegitter(kladde, {"giro", "x", true, KladdeKolTekst}).Antal, 0);

    // "Alle": dates, vouchers, amounts and accounts holding the text change too, and the changed
    // amounts reach the digests.
    r = ErstatIKladdegitter(kladde, {"12", "34", false, 0});
    EXPECT_EQ(r.Antal, 6);
    EXPECT_TRUE(r.BeloebAendret);
    EXPECT_EQ(kladde.Celle(KladdeKolDato, 2), "34-01-2024") << "not checked: the journal check finds it";
    EXPECT_EQ(kladde.Celle(KladdeKolBilag, 1), "34");
    EXPECT_EQ(kladde.Celle(k.Debet, 1), "34,00");
    EXPECT_EQ(kladde.Celle(k.Kredit, 2), "134,00");
    EXPECT_EQ(kladde.Celle(k.Konto, 1), "3400");
    EXPECT_EQ(kladde.KladdeLinjeSummer[0].Beloeb, 3400);
    EXPECT_EQ(kladde.KladdeLinjeSummer[1].Konto, 3400);
}

TEST_F(JournalReplaceTest, NamedSearchesAreKeptInTheSetFolder) {
    EXPECT_TRUE(SoegningsNavne(mappe).isEmpty());
    GemSoegning(mappe, "Rente", {"rente", "renter", false, 3});
    GemSoegning(mappe, "Afgift", {"gebyr", "\"gebyr\", stk", true, 0});
    GemSoegning(mappe, "Rente", {"rente", "Renteudgift", true, 3}); // the same name overwrites
    EXPECT_EQ(SoegningsNavne(mappe), (QStringList{"Afgift", "Rente"}));
    EXPECT_EQ(LaesSoegning(mappe, "Rente"), (TSoegning{"rente", "Renteudgift", true, 3}));
    EXPECT_EQ(LaesSoegning(mappe, "Afgift"), (TSoegning{"gebyr", "\"gebyr\", stk", true, 0}));
    SletSoegning(mappe, "Afgift");
    EXPECT_EQ(SoegningsNavne(mappe), QStringList{"Rente"});
    EXPECT_FALSE(LaesSoegning(mappe, "Afgift"));
}

// The dialog opens on the search used last, replaces with "Erstat alle" and says how many.
TEST_F(JournalReplaceTest, DialogBringsBackTheLastSearch) {
    GemSoegning(mappe, "Rente", {"rente", "renteudgift", false, KladdeKolTekst});
    kladde.SkrivStatusVaerdi("Soegning", "Rente");
    TfrmErstat dlg(kladde);
    EXPECT_EQ(dlg.cmbSoegning->currentText(), "Rente");
    EXPECT_EQ(dlg.txtFind->text(), "rente");
    EXPECT_EQ(dlg.txtErstat->text(), "renteudgift");
    EXPECT_EQ(dlg.cmbKolonne->currentIndex(), KladdeKolTekst);
    EXPECT_EQ(dlg.cmbKolonne->itemText(0), "Alle");
    EXPECT_TRUE(dlg.btnErstat->isEnabled());
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    dlg.btnErstat->click();
    EXPECT_EQ(svar.beskeder(), QStringList{"Kvistborg erstattede 1 tilfælde af \"rente\"."});
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 2), "BANK renteudgift");
    EXPECT_FALSE(dlg.BeloebAendret());
    dlg.chkCase->setChecked(true);
    dlg.txtFind->setText("RENTE");
    dlg.btnErstat->click();
    ASSERT_EQ(svar.beskeder().size(), 2);
    EXPECT_EQ(svar.beskeder()[1], "Søgningen gav intet resultat");
    dlg.txtFind->clear();
    EXPECT_FALSE(dlg.btnErstat->isEnabled());
}

// A saved name takes its place in the sorted list; a name differing only in letter case is the same
// search, as in the file: it is replaced only when the user says so ("Nej" the default) and keeps
// its own spelling; the search chosen is saved over itself under its own name without a question.
// A name is the part of its line before "=": one holding "=" is refused, naming it, and so is one
// of a character the file cannot hold; blanks at the ends are taken off. Before, "bank" replaced
// "Bank" with no question, "a=b" was stored as "ab" and "Łx" as "?x".
TEST_F(JournalReplaceTest, SavedNamesStaySortedAndOneWhateverTheirCase) {
    GemSoegning(mappe, "Bank", {"bank", "giro", false, 0});
    GemSoegning(mappe, "Rente", {"rente", "renter", false, 0});
    TfrmErstat dlg(kladde);
    const auto navne = [&] {
        QStringList l;
        for (int i = 0; i < dlg.cmbSoegning->count(); ++i) l << dlg.cmbSoegning->itemText(i);
        return l;
    };
    ASSERT_EQ(navne(), (QStringList{"", "Bank", "Rente"}));
    const auto laes = [](const QString& fil) {
        QFile f(fil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    dlg.txtFind->setText("gebyr");
    svar.svarIndBoks(QStringLiteral("Moms "));
    dlg.btnGem->click();
    EXPECT_EQ(navne(), (QStringList{"", "Bank", "Moms", "Rente"}));
    EXPECT_EQ(dlg.cmbSoegning->currentText(), "Moms");
    EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join(u'|').toStdString();
    const QString spoergsmaal = "Der findes allerede en søgning med navnet \"Bank\". Ønsker du at overskrive den?";
    for (const int svaret : {IDNO, IDYES}) {
        SCOPED_TRACE(svaret == IDYES ? "Ja" : "Nej");
        const QByteArray foer = laes(mappe + "erstat.dat");
        svar.svarIndBoks(QStringLiteral("BANK"));
        svar.svar(svaret);
        dlg.btnGem->click();
        EXPECT_EQ(svar.beskeder(), QStringList{spoergsmaal});
        EXPECT_EQ(svar.spurgt().back().flag & MB_DEFBUTTON2, unsigned(MB_DEFBUTTON2));
        svar.nulstil();
        EXPECT_EQ(navne(), (QStringList{"", "Bank", "Moms", "Rente"}));
        if (svaret == IDNO) {
            EXPECT_EQ(laes(mappe + "erstat.dat"), foer);
            continue;
        }
        EXPECT_EQ(dlg.cmbSoegning->currentText(), "Bank");
        EXPECT_EQ(SoegningsNavne(mappe), (QStringList{"Bank", "Moms", "Rente"}));
        EXPECT_EQ(LaesSoegning(mappe, "Bank"), (TSoegning{"gebyr", "", false, 0}));
    }
    // The chosen search under its own name: no question.
    dlg.txtFind->setText("gebyr2");
    svar.svarIndBoks(QStringLiteral("Bank"));
    dlg.btnGem->click();
    EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join(u'|').toStdString();
    EXPECT_EQ(LaesSoegning(mappe, "Bank"), (TSoegning{"gebyr2", "", false, 0}));
    // Names the file cannot keep.
    const QByteArray foer = laes(mappe + "erstat.dat");
    for (const auto& [navn, besked] :
         std::vector<std::pair<QString, QString>>{
             {"a=b", "Søgningens navn må ikke indeholde tegnet \"=\"."},
             {QString::fromUtf8("\u0141x"),
              QString::fromUtf8("Søgningens navn må ikke indeholde tegnet \"\u0141\", som Kvistborgs filer ikke kan gemme.")},
             {"   ", "Søgningens navn skal indeholde andet end mellemrum."}}) {
        SCOPED_TRACE(navn.toStdString());
        svar.svarIndBoks(navn);
        dlg.btnGem->click();
        EXPECT_EQ(svar.beskeder(), QStringList{besked});
        svar.nulstil();
    }
    // A text searched for that the file cannot hold is refused too, naming its field.
    dlg.txtFind->setText(QString::fromUtf8("\u0141ager"));
    dlg.btnGem->click();
    EXPECT_EQ(svar.beskeder(), QStringList{QString::fromUtf8("Feltet \"Søg efter\" må ikke indeholde tegnet \"\u0141\", "
                                                             "som Kvistborgs filer ikke kan gemme.")});
    svar.nulstil();
    EXPECT_EQ(laes(mappe + "erstat.dat"), foer);
    // Cancel in the name box saves nothing.
    svar.svarIndBoks(std::nullopt);
    dlg.txtFind->setText("andet");
    dlg.btnGem->click();
    EXPECT_EQ(LaesSoegning(mappe, "bank"), (TSoegning{"gebyr2", "", false, 0}));
}

// The replacement is not checked: amounts that are no longer amounts, or far too large, stay as
// typed for the journal check to find, and the digests take them without failing.
TEST_F(JournalReplaceTest, ReplacedAmountsAreNotCheckedButNothingFails) {
    const KladdeKolonner k = kladde.Kol();
    for (const char* erstat : {"99999999999999999999", "x", "/0", "*99999999999", "-", ""}) {
        SCOPED_TRACE(erstat);
        kladde.SaetCelle(k.Debet, 1, "12,00");
        kladde.SaetCelle(k.Kredit, 2, "112,00");
        kladde.GenopbygLinjeSummer();
        const TErstatResultat r = ErstatIKladdegitter(kladde, {"12", erstat, false, k.Debet});
        EXPECT_EQ(r.Antal, 1);
        EXPECT_TRUE(r.BeloebAendret);
        EXPECT_EQ(kladde.Celle(k.Debet, 1), QString::fromLatin1(erstat) + ",00");
        EXPECT_EQ(kladde.Celle(k.Kredit, 2), "112,00") << "another column";
    }
}

// A name written twice in "erstat.dat" (here the later in another letter case) is named when the
// dialog reads the file. "Nej" leaves every byte, and each row of the name loads, saves over and
// deletes its own search; "Ja" keeps a copy and the later search as "Bank (2)".
TEST_F(JournalReplaceTest, ANameWrittenTwiceIsNamedAndEachRowIsItsOwnSearch) {
    const QByteArray foer = "Bank=bank,giro,0,0\r\nRente=rente,renter,0,3\r\nBANK=gebyr,omkostning,1,3\r\n";
    const QString fil = mappe + kErstatFil;
    const auto skriv = [&] {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(foer);
    };
    skriv();
    const auto raekker = [](const TfrmErstat& dlg) {
        QStringList l;
        for (int i = 1; i < dlg.cmbSoegning->count(); ++i) l << dlg.cmbSoegning->itemText(i);
        return l;
    };
    const auto vaelg = [](TfrmErstat& dlg, int i) {
        dlg.cmbSoegning->setCurrentIndex(i);
        emit dlg.cmbSoegning->activated(i);
    };
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        TfrmErstat dlg(kladde);
        ASSERT_EQ(svar.spurgt().size(), 1u);
        EXPECT_EQ(svar.spurgt()[0].titel, "Beskadiget fil");
        EXPECT_TRUE(svar.spurgt()[0].tekst.contains(
            "linje 3 har navnet \"BANK\", der står der allerede (linje 1 som \"Bank\"); søgningen beholdes som "
            "\"BANK (2)\""))
            << svar.spurgt()[0].tekst.toStdString();
        EXPECT_EQ(svar.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        EXPECT_EQ(test::laesFil(fil), foer);
        const QStringList l = raekker(dlg);
        ASSERT_EQ(l.size(), 3);
        const int bank = int(l.indexOf("BANK")) + 1, bankForst = int(l.indexOf("Bank")) + 1;
        // Each row loads its own search.
        vaelg(dlg, bank);
        EXPECT_EQ(dlg.txtFind->text(), "gebyr");
        EXPECT_TRUE(dlg.chkCase->isChecked());
        vaelg(dlg, bankForst);
        EXPECT_EQ(dlg.txtFind->text(), "bank");
        // Saved over itself, the row chosen replaces its own line.
        vaelg(dlg, bank);
        dlg.txtErstat->setText("gebyrer");
        dlg.SearchStore("BANK", 0);
        EXPECT_EQ(test::laesFil(fil),
                  QByteArray("Bank=bank,giro,0,0\r\nRente=rente,renter,0,3\r\nBANK=gebyr,gebyrer,1,3\r\n"));
        // "Slet" on it removes its line, not the first of the name.
        vaelg(dlg, bank);
        svar.svar(IDYES);
        dlg.btnSlet->click();
        EXPECT_EQ(test::laesFil(fil), QByteArray("Bank=bank,giro,0,0\r\nRente=rente,renter,0,3\r\n"));
        EXPECT_EQ(raekker(dlg), (QStringList{"Bank", "Rente"}));
    }
    skriv();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    TfrmErstat dlg(kladde);
    EXPECT_EQ(test::laesFil(fil),
              QByteArray("Bank=bank,giro,0,0\r\nRente=rente,renter,0,3\r\nBANK (2)=gebyr,omkostning,1,3\r\n"));
    const QStringList kopier = QDir(mappe).entryList({"beskadiget_erstat_*.dat"}, QDir::Files);
    ASSERT_EQ(kopier.size(), 1);
    EXPECT_EQ(test::laesFil(mappe + kopier[0]), foer);
    EXPECT_EQ(raekker(dlg), (QStringList{"Bank", "BANK (2)", "Rente"}));
    vaelg(dlg, 2);
    EXPECT_EQ(dlg.txtFind->text(), "gebyr");
}
