/*
 * Checks the helpers behind the properties form: the label of a fiscal year, the highest invoice
 * number and the standard texts. The label is worked out from dates alone. The other tests write
 * raw bytes into a temporary data folder, call the helper and compare its result or the file it
 * leaves. Loading the standard texts can itself rewrite their file, so the order of load, file
 * check and second load matters.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "common/fixture.h"
#include "foundation/faktura_rec.h"
#include "foundation/dates.h"
#include "lifecycle/properties_form_core.h"
#include "sets/set_files.h"

using namespace kvist;

TEST(FiscalYearTextTest, OneYearOrTwo) {
    struct Sag {
        QDate start, slut;
        // Years to shift the period by: -1 turns 2012-2013 into 2011-2012.
        int n;
        const char* tekst;
    };
    const Sag sager[] = {
        {{2012, 7, 1}, {2013, 6, 30}, 0, "2012-2013"},
        {{2012, 7, 1}, {2013, 6, 30}, -1, "2011-2012"},
        {{2013, 1, 1}, {2013, 12, 31}, 0, "2013"},
        {{2013, 1, 1}, {2013, 12, 31}, 2, "2015"},
    };
    for (const Sag& s : sager)
        EXPECT_EQ(RegnskabsaarTekst(QDateToSerial(s.start), QDateToSerial(s.slut), s.n), s.tekst) << s.tekst;
}

TEST(HighestInvoiceNumberTest, CountsSalesInvoicesAndCreditNotesOnly) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    EXPECT_EQ(HoejesteFakturanr(mappe), 0); // no document file
    QByteArray b;
    const auto post = [&](qint32 nr, quint8 type) {
        TFakturaRec r;
        r.Fakturanr = nr;
        r.Type = type;
        b += r.tilBytes();
    };
    // Counting too few types would give 41, and counting them all 900.
    post(41, 0);
    post(57, 1);
    post(900, 12); // an offer's number is no invoice number
    post(0, 0);
    env.writeFile("data/fakturaer_s.dat", b + QByteArray(10, '\x7f')); // a torn last record is left out
    EXPECT_EQ(HoejesteFakturanr(mappe), 57);
}

TEST(StandardTextsTest, OldFormIsConvertedOnFirstLoad) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    env.writeFile("data/tekster.txt", "Husleje\r\nKontorartikler\r\nPorto\r\n");
    const Standardtekster t = IndlaesStandardtekster(mappe);
    EXPECT_EQ(t.tekster, (QStringList{"Husleje", "Kontorartikler", "Porto"}));
    // The old form has no account numbers, so each text gets an empty one and the two lists stay
    // equally long.
    EXPECT_EQ(t.konti, (QStringList{"", "", ""}));
    EXPECT_EQ(env.readFile("data/tekster.txt"),
              QByteArray("Tekst=\" Standardtekster\",Husleje,Kontorartikler,Porto\r\n"
                         "Kontonr.=\" Kontonr.\",,,\r\n"));
    // Read again, the new form gives the same texts.
    const Standardtekster igen = IndlaesStandardtekster(mappe);
    EXPECT_EQ(igen.tekster, t.tekster);
    EXPECT_EQ(igen.konti, t.konti);
}

TEST(StandardTextsTest, SavingKeepsOtherKeys) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    env.writeFile("data/tekster.txt", "Andet=1\r\nTekst=a\r\n");
    // The comma inside a text forces quotes, and the empty second account must stay as a trailing
    // comma to keep its place.
    GemStandardtekster(mappe, {{"Leje", QString::fromUtf8("Gebyr, bank")}, {"58000", ""}});
    EXPECT_EQ(env.readFile("data/tekster.txt"),
              QByteArray("Andet=1\r\nTekst=\" Standardtekster\",Leje,\"Gebyr, bank\"\r\n"
                         "Kontonr.=\" Kontonr.\",58000,\r\n"));
}
