// Moving a card's debtor postings and documents to another card, in the open set and earlier years.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/file_lock.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart_fields.h"
#include "ledger/control_file_write.h"
#include "ledger/forms/frm_flytposter.h"
#include "ledger/move_postings.h"
#include "ledger/posting_fixture.h"
#include "ledger/posting_record.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// A set folder with debtor postings of the sender 101, the receiver 102 and another debtor 103,
// documents of each, and a card file naming the two cards.
struct Aar {
    // mappe has to end in a slash, since the file names are added straight to it. An empty
    // afsender or modtager leaves that card out of the card file, while the postings and documents
    // are written all the same.
    Aar(const QString& mappe, const QString& navn, const QString& afsender = "Hansen",
        const QString& modtager = "Jensen")
        : mappe(mappe) {
        QDir().mkpath(mappe);
        QByteArray poster;
        const std::pair<qint32, qint64> p[] = {{101, 10000}, {102, 2500}, {103, 700}, {101, -4000}, {102, 100}};
        quint32 nr = 0;
        for (const auto& [konto, beloeb] : p) {
            test::PostFelter f;
            // nr is raised further down, so the first posting gets day 45300 and number 1, the
            // fifth day 45304 and number 5.
            f.dato = 45300 + nr;
            f.konto = konto;
            f.beloeb = beloeb;
            f.nr = ++nr;
            f.tekst = "Faktura";
            poster += test::postBytes(f);
        }
        skriv("debkredposter.dat", poster);
        QByteArray bilag;
        for (quint32 konto : {101u, 103u, 101u, 102u}) {
            TFakturaRec r;
            // Counts the records already in the buffer: 0 bytes gives number 1, three whole
            // records give number 4.
            r.Fakturanr = qint32(bilag.size() / TFakturaRec::Stoerrelse + 1);
            r.Konto = konto;
            r.Brutto = 1000 * konto;
            bilag += r.tilBytes();
        }
        skriv("fakturaer_s.dat", bilag);
        QStringList kort;
        // The card says 100,00 although the postings of 101 add up to 60,00 (10000 - 4000 øre), so
        // a merged balance shows whether it was taken from the cards or from the postings.
        if (!afsender.isEmpty()) kort << kortlinje("10", afsender, "101", "100,00");
        if (!modtager.isEmpty()) kort << kortlinje("20", modtager, "102", "26,00");
        NavnVaerdiListe(kort).gem(mappe + "kartotek.dat");
        NavnVaerdiListe({"Navn=" + navn}).gem(mappe + "regnskab.dat");
        SkrivKontoplanLinjer(KontoplanFil(mappe), {"1000,Salg,Drift"});
        NavnVaerdiListe({"AntalPoster=0"}).gem(mappe + "status.dat");
        SkrivKontrolfil(mappe, QString());
    }
    static QString kortlinje(const QString& nr, const QString& navn, const QString& deb, const QString& saldo) {
        QStringList f(33);
        f[0] = nr;
        f[1] = navn;
        // The note is a comma text inside a field of a comma text, so it has to be read with
        // LeesKommatekst twice.
        f[16] = SkrivKommatekst({"Note " + navn});
        f[19] = deb;
        f[21] = "1";
        f[23] = saldo;
        f[25] = saldo;
        return SkrivKommatekst(f);
    }
    void skriv(const QString& navn, const QByteArray& b) const {
        QFile f(mappe + navn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    QByteArray laes(const QString& navn) const {
        QFile f(mappe + navn);
        // A file that cannot be opened reads as empty, so poster() and bilagKonti() then give
        // empty lists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    TPosteringsListe poster() const {
        const QByteArray b = laes("debkredposter.dat");
        TPosteringsListe ud;
        for (qsizetype i = 0; i + TPostering::Stoerrelse <= b.size(); i += TPostering::Stoerrelse)
            ud.push_back(TPostering::laes(b.constData() + i));
        return ud;
    }
    // Gives the accounts of the documents in file order, so that one comparison checks the new
    // accounts, the order and the number of documents.
    std::vector<quint32> bilagKonti() const {
        const QByteArray b = laes("fakturaer_s.dat");
        std::vector<quint32> ud;
        for (qsizetype i = 0; i < b.size(); i += TFakturaRec::Stoerrelse)
            ud.push_back(TFakturaRec::laes(QByteArrayView(b.constData() + i, TFakturaRec::Stoerrelse)).Konto);
        return ud;
    }
    // Adds up the file as it is at the call, in øre: 10000 - 4000 = 6000 for account 101 before a
    // move, and 0 after it.
    qint64 saldo(qint32 konto) const {
        qint64 s = 0;
        for (const TPostering& p : poster())
            if (p.Konto == konto) s += p.Beloeb;
        return s;
    }
    QString mappe;
};

// The move from account 101 to 102 as FlytIRegnskaber wants it. The two names are those of the
// open set, against which the cards of an earlier year are compared.
FlytArt debitor() {
    return {"debitor", "fakturaer_s.dat", 101, 102, "Hansen", "Jensen"};
}

class MovePostingsTest : public ::testing::Test {
protected:
    // Has to be declared before aaben, whose folder is made under env.dataFolder() when the
    // members are set up in this order.
    test::TempEnvironment env;
    Aar aaben{env.dataFolder() + "3/", "2024"};
    ScriptetSvarer svarer;
};

} // namespace

// Everything of the sender goes to the receiver: the file keeps its records and their order, the
// other debtor keeps his, the documents follow, and the merged card adds both balances.
TEST_F(MovePostingsTest, DialogMovesPostingsDocumentsAndMergesTheCard) {
    const TPosteringsListe foer = aaben.poster();
    const qint64 ialt = aaben.saldo(101) + aaben.saldo(102);
    QStringList kort = NavnVaerdiListe::laes(aaben.mappe + "kartotek.dat").linjer();
    const QString afsenderLinje = kort[0];
    // The last of the four texts is the creditor account. It is empty, so the creditor box below
    // is off and locked. The dialog works on kort itself, which is why the merged card can be read
    // from it afterwards.
    TfrmFlytPoster dlg({"10", "Hansen", "101", ""}, aaben.mappe, kort,
                       [&](bool debitor, const QString&, QStringList& felter) {
                           EXPECT_TRUE(debitor);
                           felter = LeesKommatekst(kort[1]);
                           return true;
                       },
                       {});
    dlg.SaetSvarer(svarer);
    EXPECT_FALSE(dlg.chkKred->isEnabled());
    EXPECT_FALSE(dlg.chkKred->isChecked());
    EXPECT_TRUE(dlg.chkDeb->isChecked());
    EXPECT_FALSE(dlg.btnOK->isEnabled());
    dlg.btnVaelg->click();
    ASSERT_TRUE(dlg.btnOK->isEnabled());
    dlg.chkOpdKort->setChecked(true);
    // Queued before the click, because the question is asked and the move carried out inside
    // click().
    svarer.svar(IDYES);
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, "Du har valgt at flytte poster fra\r\r10 Hansen\rtil\r20 Jensen.\r\rDenne "
                                        "handling kan ikke fortrydes! Ønsker du at fortsætte?");
    // Only what changed account is counted: postings 1 and 4 and documents 1 and 3, not those that
    // 102 already had.
    EXPECT_EQ(svarer.spurgt()[1].tekst, "Der blev flyttet 2 poster og 2 bilag.\r\r");

    const TPosteringsListe efter = aaben.poster();
    ASSERT_EQ(efter.size(), foer.size());
    for (size_t i = 0; i < foer.size(); ++i) {
        TPostering forventet = foer[i];
        if (forventet.Konto == 101) forventet.Konto = 102;
        EXPECT_EQ(efter[i], forventet) << i;
    }
    EXPECT_EQ(aaben.saldo(102), ialt);
    EXPECT_EQ(aaben.bilagKonti(), std::vector<quint32>({102, 103, 102, 102}));

    // The merge writes to the receiver's line alone and leaves the sender's card in the list.
    EXPECT_EQ(kort[0], afsenderLinje);
    const QStringList r = LeesKommatekst(kort[1]);
    EXPECT_EQ(r[0], "20");
    // The receiver keeps its card number and debtor account but takes over the sender's name.
    EXPECT_EQ(r[1], "Hansen");
    EXPECT_EQ(r[19], "102");
    EXPECT_EQ(r[23], "126,00");
    EXPECT_EQ(r[25], "126,00");
    EXPECT_EQ(LeesKommatekst(r[16]), QStringList({"Note Jensen", "Note Hansen"}));
}

// The dialog's refusals: nothing to move, and a receiver that is no debtor; nothing is written.
TEST_F(MovePostingsTest, DialogRefusals) {
    QStringList kort;
    const QByteArray foer = aaben.laes("debkredposter.dat");
    TfrmFlytPoster dlg({"10", "Hansen", "101", ""}, aaben.mappe, kort, {}, {});
    dlg.SaetSvarer(svarer);
    dlg.chkDeb->setChecked(false);
    dlg.btnVaelg->click();
    EXPECT_EQ(svarer.spurgt().back().tekst,
              "Du skal som minimum afkrydse at enten debitor- eller kreditorposter skal flyttes.");
    dlg.chkDeb->setChecked(true);
    // Just a number and a name: field 19, the debtor account, is missing, and that makes the
    // receiver no debtor.
    dlg.SaetModtager(LeesKommatekst(SkrivKommatekst({"30", "Kreditor A/S"})));
    svarer.svar(IDYES);
    dlg.btnOK->click();
    EXPECT_EQ(svarer.spurgt().back().tekst,
              "Du har valgt at flytte debitorposter, men modtageren, Kreditor A/S, er ikke oprettet som debitor.");
    EXPECT_EQ(aaben.laes("debkredposter.dat"), foer);
    // No at the warning keeps the dialog and the files too.
    dlg.btnOK->click();
    EXPECT_EQ(aaben.laes("debkredposter.dat"), foer);
}

// A card is never its own receiver: not when the picker gives it back (by its number, or by its
// debtor number under another card number), not at OK, and not in the merge, which would add its
// balances to themselves.
TEST_F(MovePostingsTest, ACardIsNeverItsOwnReceiver) {
    QStringList kort = NavnVaerdiListe::laes(aaben.mappe + "kartotek.dat").linjer();
    const QStringList kortFoer = kort;
    const QByteArray poster = aaben.laes("debkredposter.dat");
    const QByteArray bilag = aaben.laes("fakturaer_s.dat");
    const QStringList afsender = LeesKommatekst(kort[0]);
    ASSERT_EQ(afsender.value(0), "10");
    QStringList sammeDebitor = afsender;
    // Only the card number differs; the debtor account in field 19 is still 101, so the dialog has
    // to compare that as well.
    sammeDebitor[0] = "99";
    const QString besked = "Modtageren er det samme kort som afsenderen (10 Hansen). Poster og bilag kan kun flyttes "
                           "til et andet kort.";
    for (const QStringList& felter : {afsender, sammeDebitor}) {
        SCOPED_TRACE(felter.value(0).toStdString());
        ScriptetSvarer s;
        TfrmFlytPoster dlg({"10", "Hansen", "101", ""}, aaben.mappe, kort,
                           [&](bool, const QString&, QStringList& ud) {
                               ud = felter;
                               return true;
                           },
                           {});
        dlg.SaetSvarer(s);
        dlg.btnVaelg->click();
        ASSERT_EQ(s.spurgt().size(), 1u);
        EXPECT_EQ(s.spurgt()[0].tekst, besked);
        EXPECT_FALSE(dlg.btnOK->isEnabled());
        EXPECT_TRUE(dlg.lblNrTil->text().isEmpty());
    }
    // Labels set some other way are refused at OK before anything is asked or written.
    ScriptetSvarer s;
    TfrmFlytPoster dlg({"10", "Hansen", "101", ""}, aaben.mappe, kort, {}, {});
    dlg.SaetSvarer(s);
    // Filling in the labels and enabling OK by hand skips the check made when a receiver is
    // chosen, so the check at OK is tested alone.
    dlg.lblNrTil->setText("10");
    dlg.lblTilDebKonto->setText("101");
    dlg.chkOpdKort->setChecked(true);
    dlg.btnOK->setEnabled(true);
    dlg.btnOK->click();
    ASSERT_EQ(s.spurgt().size(), 1u);
    EXPECT_EQ(s.spurgt()[0].tekst, besked);
    EXPECT_EQ(aaben.laes("debkredposter.dat"), poster);
    EXPECT_EQ(aaben.laes("fakturaer_s.dat"), bilag);
    EXPECT_FALSE(FletKort(kort, "10", "10"));
    EXPECT_EQ(kort, kortFoer);
    FlytOptaelling antal;
    // The move itself is called with 101 as both sender and receiver. The set has two postings and
    // two documents of 101, yet none may be counted as moved.
    FlytIRegnskaber(aaben.mappe, {}, {"debitor", "fakturaer_s.dat", 101, 101, "Hansen", "Hansen"}, s, antal);
    EXPECT_EQ(antal.poster + antal.bilag, 0);
}

// With "Tidligere regnskabsår" and no list given, the open set's stamps lead to its earlier year,
// whose folder is noted in its status.dat.
TEST_F(MovePostingsTest, DialogFindsTheEarlierYearsByTheOpenSetsStamps) {
    globals().DataMappe = env.dataFolder();
    Aar sidsteAar(env.dataFolder() + "2/", "2023");
    // The same stamp stands as Oprettet here and in GlRegnskaber of the open set, and this pairs
    // the two. It has a decimal comma, hence the quotes in the list.
    NavnVaerdiListe({"Navn=2023", "Oprettet=45000,5"}).gem(sidsteAar.mappe + "regnskab.dat");
    NavnVaerdiListe({"AntalPoster=0", "GlRegnskaber=\"45000,5\""}).gem(aaben.mappe + "status.dat");
    QStringList kort = NavnVaerdiListe::laes(aaben.mappe + "kartotek.dat").linjer();
    TfrmFlytPoster dlg({"10", "Hansen", "101", ""}, aaben.mappe, kort, {}, {});
    dlg.SaetSvarer(svarer);
    // Must also enable OK, since click() does nothing on a disabled button.
    dlg.SaetModtager(LeesKommatekst(kort[1]));
    dlg.chkTidlAar->setChecked(true);
    svarer.svar(IDYES);
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Two postings and two documents from each of the two sets. The reminder of new backups is
    // added because an earlier year was included.
    EXPECT_EQ(svarer.spurgt().back().tekst,
              "Der blev flyttet 4 poster og 4 bilag.\r\rVIGTIG! Husk at lave nye sikkerhedskopier af dine gamle "
              "regnskaber, da der også kan være foretaget ændringer i disse.");
    EXPECT_EQ(sidsteAar.bilagKonti(), std::vector<quint32>({102, 103, 102, 102}));
    EXPECT_EQ(aaben.bilagKonti(), std::vector<quint32>({102, 103, 102, 102}));
    EXPECT_EQ(NavnVaerdiListe::laes(aaben.mappe + "status.dat").vaerdi("GlRegnskabsMapper"), "2");
}

// Earlier years: one with a password asked for and given, one in use skipped, one where the
// receiver is missing asked about; No there leaves the years before it alone.
TEST_F(MovePostingsTest, EarlierYears) {
    Aar medKode(env.dataFolder() + "2/", "2023");
    SkrivKontrolfil(medKode.mappe, "abc");
    Aar iBrug(env.dataFolder() + "1/", "2022");
    // The empty name leaves the receiver's card out of 2021, though the postings of 102 are there.
    Aar udenModtager(env.dataFolder() + "0/", "2021", "Hansen", "");
    Aar aeldst(env.dataFolder() + "9/", "2020");
    const QByteArray aeldstFoer = aeldst.laes("debkredposter.dat");
    const QByteArray iBrugFoer = iBrug.laes("debkredposter.dat");
    FilLaas laas;
    // laas is held to the end of the test, so the postings file of 2022 is in use when the move
    // gets there.
    ASSERT_TRUE(laas.laas(iBrug.mappe + "debkredposter.dat"));

    svarer.svarIndBoks("abc");
    svarer.svar(IDNO); // stop before the oldest
    FlytOptaelling antal;
    // The folders are taken in the order given. The password answer is used at 2023 and the No at
    // 2021, so 2020 is not reached.
    FlytIRegnskaber(aaben.mappe, {medKode.mappe, iBrug.mappe, udenModtager.mappe, aeldst.mappe}, debitor(), svarer,
                    antal);
    // Two from the open set and two from 2023; the other three years add none.
    EXPECT_EQ(antal.poster, 4);
    EXPECT_EQ(antal.bilag, 4);
    EXPECT_EQ(medKode.bilagKonti(), std::vector<quint32>({102, 103, 102, 102}));
    EXPECT_EQ(iBrug.laes("debkredposter.dat"), iBrugFoer);
    EXPECT_EQ(aeldst.laes("debkredposter.dat"), aeldstFoer);
    const QStringList fortalt = svarer.beskeder();
    ASSERT_EQ(fortalt.size(), 2);
    EXPECT_EQ(fortalt[0], "Regnskabet 2022 er i brug. Der er ikke flyttet noget i det regnskab.");
    EXPECT_EQ(fortalt[1], "Kvistborg fandt ikke den debitor, poster skulle flyttes til i regnskabet 2021, hvorfor der "
                          "ikke bliver flyttet noget i det regnskab.\rSkal Kvistborg fortsætte med at lede efter poster "
                          "og bilag til flytning i de regnskaber, der ligger før regnskabet 2021?");

    // A wrong password skips its year.
    Aar igen(env.dataFolder() + "5/", "2019");
    SkrivKontrolfil(igen.mappe, "abc");
    const QByteArray igenFoer = igen.laes("debkredposter.dat");
    ScriptetSvarer forkert;
    forkert.svarIndBoks("xyz");
    FlytIRegnskaber(aaben.mappe, {igen.mappe}, debitor(), forkert, antal);
    EXPECT_EQ(igen.laes("debkredposter.dat"), igenFoer);
    EXPECT_EQ(forkert.beskeder().value(0),
              "Adgangskoden til regnskabet 2019 er forkert. Der er ikke flyttet noget i det regnskab.");

    // A year open in another program (its set lock held) is skipped and left as it was.
    Aar aabentAndetSted(env.dataFolder() + "7/", "2017");
    const QByteArray aabentFoer = aabentAndetSted.laes("debkredposter.dat");
    {
        FilLaas andetProgram;
        // andetProgram plays the other program. It holds the lock file of the set and not the
        // postings file, so the set's own lock has to be tried before anything is moved.
        ASSERT_EQ(andetProgram.laasOgOpret(aabentAndetSted.mappe + kRegnskabsLaasfil), LaasUdfald::Laast);
        ScriptetSvarer optaget;
        FlytIRegnskaber(aaben.mappe, {aabentAndetSted.mappe}, debitor(), optaget, antal);
        EXPECT_EQ(aabentAndetSted.laes("debkredposter.dat"), aabentFoer);
        EXPECT_EQ(optaget.beskeder().value(0), "Regnskabet 2017 er i brug. Der er ikke flyttet noget i det regnskab.");
    }

    // A name that differs there is asked about; Yes skips the year.
    Aar andetNavn(env.dataFolder() + "6/", "2018", "Hansen ApS");
    const QByteArray andetFoer = andetNavn.laes("debkredposter.dat");
    ScriptetSvarer spring;
    spring.svar(IDYES);
    FlytIRegnskaber(aaben.mappe, {andetNavn.mappe}, debitor(), spring, antal);
    EXPECT_EQ(andetNavn.laes("debkredposter.dat"), andetFoer);
    EXPECT_TRUE(spring.beskeder().value(0).startsWith(
        "I regnskabet 2018 er navnet på den debitor, som har konto 101\rHansen ApS\rmens det i det aktuelle"));
}

// A file that is not whole records is refused and left as it was.
TEST_F(MovePostingsTest, DamagedFileIsLeftAlone) {
    // Ten bytes too many make the last record incomplete, though the five before it are whole and
    // two of them belong to 101.
    aaben.skriv("debkredposter.dat", aaben.laes("debkredposter.dat") + QByteArray(10, '\x01'));
    const QByteArray foer = aaben.laes("debkredposter.dat");
    // The size has to be checked before the first write, or the whole records would already be
    // changed when the error comes.
    EXPECT_THROW(MovePostingsInFile(aaben.mappe + "debkredposter.dat", 101, 102), FileError);
    EXPECT_EQ(aaben.laes("debkredposter.dat"), foer);
    // No document has account 555, so the count is 0 and not an error.
    EXPECT_EQ(MoveVouchersInFile(aaben.mappe + "fakturaer_s.dat", 555, 102), 0);
}
