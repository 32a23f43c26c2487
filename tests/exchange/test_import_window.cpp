// The import launchers of the main window as a user meets them: journal lines imported with a
// saved definition through "Kladdeposter...", the hook run once, and the chart import refused in a
// set with postings.
#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "exchange/forms/frm_import.h"
#include "exchange/import_definitions.h"
#include "foundation/codepage.h"
#include "ledger/journal.h"
#include "shell/vindue_fixture.h"

namespace kvist {
namespace {

class ImportVindueTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }
};

// "Kartotekskort..." on the card page: 1,000 cards of which 10 look like stored ones; the first
// duplicate updates its card, the second is created anyway, the third is skipped with "the same
// for the rest", so the last seven are skipped without a question. The cards are written at once
// with their debtor numbers and shown as the import's result.
TEST_F(ImportVindueTest, AThousandCardsWithTenDuplicates) {
    const QString mappe = lavRegnskab(QStringLiteral("Kortfirma"));
    QByteArray kort;
    for (int i = 1; i <= 10; ++i)
        kort += QStringLiteral("%1,\"Gammel %1\",,,,,,,,,,,,,,,,,,,,0,0\r\n").arg(i).toLatin1();
    env.writeFile(QStringLiteral("data/1/kartotek.dat"), kort);
    // The number files are built again from the cards at opening.
    QFile::remove(mappe + QStringLiteral("kortnr.dat"));
    QFile::remove(mappe + QStringLiteral("dkkonti.dat"));
    QByteArray csv;
    for (int i = 1; i <= 1000; ++i)
        csv += (i <= 10 ? QStringLiteral("gammel %1;%1@gammel.dk\r\n").arg(i)
                        : QStringLiteral("Ny kunde %1;ny%1@firma.dk\r\n").arg(i))
                   .toLatin1();
    const QString fil = env.writeFile(QStringLiteral("kort.csv"), csv);
    TImportDefinition d;
    d.Fil = fil;
    d.Afgraenser = 1;
    d.Citationstegn = false; // the names hold blanks
    d.Felt3 = QStringLiteral("Kunder");
    d.Option = ImportOptionstreng(0, QStringLiteral("0"));
    d.Kolonner = {QString(), QStringLiteral("1"), QString(), QString(), QString(), QString(), QString(), QString(),
                  QStringLiteral("2")};
    GemImportDefinition(mappe, ImportKartotek, QStringLiteral("Kunder"), ImportDefinitionTekst(ImportKartotek, d));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("KartotekImport"), QStringLiteral("Kunder"));

    startMedSaet1();
    ASSERT_TRUE(visVindue());
    window->VisSide(4, true);
    QAction* importer = handling("actImportKartotek");
    ASSERT_NE(importer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return importer->isEnabled() && importer->isVisible(); }, 2000));
    EXPECT_EQ(importer->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));

    std::vector<int> svar = {DubletRet, DubletOpret, DubletSpring};
    int spurgt = 0;
    QString gruppe;
    test::ModalSvarer dialog([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmImport*>(modal);
        if (!dlg) return;
        gruppe = dlg->txtGruppe->text();
        dlg->SpoergDublet = [&](const TKortDublet&, bool& gentag) {
            gentag = spurgt == 2;
            return svar.at(size_t(spurgt++));
        };
        dlg->btnOK->click();
    });
    importer->trigger();
    EXPECT_EQ(dialog.vist, QStringList{QStringLiteral("kvist::TfrmImport")});
    EXPECT_EQ(gruppe, "Kunder");
    EXPECT_EQ(spurgt, 3);

    const KortLister& k = window->regnskab().Kort;
    ASSERT_EQ(k.KortListe.size(), 10 + 1 + 990);
    EXPECT_EQ(k.KortSoegeresultat.size(), 992);
    const QStringList opdateret = KortFelter(k.KortSoegeresultat.at(0));
    EXPECT_EQ(opdateret.at(0), "1");
    EXPECT_EQ(opdateret.at(1), "gammel 1");
    EXPECT_EQ(opdateret.at(19), "100001");
    EXPECT_EQ(KortFelter(k.KortSoegeresultat.at(1)).at(0), "11") << "the created duplicate of card 2";
    EXPECT_EQ(KortFelter(k.KortSoegeresultat.last()).at(19), "100992");
    // Written at once: the cards and the number files.
    EXPECT_EQ(QString::fromLatin1(test::laesFil(mappe + QStringLiteral("kartotek.dat"))).count(QStringLiteral("\r\n")), 1001);
    EXPECT_TRUE(QString::fromLatin1(test::laesFil(mappe + QStringLiteral("dkkonti.dat"))).contains(QStringLiteral("100992")));
}

TEST_F(ImportVindueTest, JournalLinesWithASavedDefinitionGoBeforeTheEmptyRow) {
    setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
    const QString mappe = lavRegnskab(QStringLiteral("Importfirma"));
    const QString csv = env.writeFile(QStringLiteral("bank.csv"),
                                      toAnsi(QStringLiteral("Dato;Bilag;Tekst;Konto;Beløb\r\n"
                                                            "02-06-2025;1;Kontantsalg;58000;-1.000,00\r\n"
                                                            "02-06-2025;1;Kontantsalg;11100;1.000,00\r\n"
                                                            "03-06-2025;2;Ændret pris;11100;-12,50\r\n")));
    // The definition "Bank": semicolon without text qualifier (the texts hold blanks), one line
    // skipped, "Minus til Debet", the signed amount mapped to debit and credit.
    TImportDefinition d;
    d.Fil = csv;
    d.Afgraenser = 1;
    d.Citationstegn = false;
    d.Option = ImportOptionstreng(1, QStringLiteral("001"));
    d.Kolonner = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QString(),
                  QStringLiteral("5"), QStringLiteral("5"), QString(), QString(), QString()};
    GemImportDefinition(mappe, ImportKladde, QStringLiteral("Bank"), ImportDefinitionTekst(ImportKladde, d));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("KladdeImport"), QStringLiteral("Bank"));
    const QString hook = env.writeFile(QStringLiteral("data/1/kvistbatch.sh"),
                                       QByteArray("#!/bin/sh\necho importeret >> markering.txt\n"));
    QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);

    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    TKladde& kladde = window->kladde();
    kladde.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Skrevet før"));
    ASSERT_EQ(kladde.AntalLinjer(), 1);

    int vist = -1;
    test::ModalSvarer svar([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmImport*>(modal);
        if (!dlg) return;
        vist = dlg->VisteRaekker();
        dlg->btnOK->click();
    });
    QAction* importer = handling("actImportKladde");
    ASSERT_NE(importer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return importer->isEnabled(); }, 2000));
    importer->trigger();
    EXPECT_EQ(svar.vist, QStringList{QStringLiteral("kvist::TfrmImport")});
    EXPECT_EQ(vist, 3);

    ASSERT_EQ(kladde.AntalLinjer(), 4);
    const KladdeKolonner k = kladde.Kol();
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), QStringLiteral("Kontantsalg"));
    EXPECT_EQ(kladde.Celle(k.Debet, 1), QStringLiteral("1.000,00"));
    EXPECT_EQ(kladde.Celle(k.Kredit, 2), QStringLiteral("1.000,00"));
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 3), QStringLiteral("Ændret pris"));
    EXPECT_EQ(kladde.Celle(k.Debet, 3), QStringLiteral("12,50"));
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 4), QStringLiteral("Skrevet før"));
    EXPECT_TRUE(kladde.Aendret());
    EXPECT_EQ(kladde.KladdeLinjeSummer.size(), 4u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::laesFil(mappe + QStringLiteral("markering.txt")).endsWith('\n'); }, 5000));
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("markering.txt")), QByteArray("importeret\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actGem")->isEnabled(); }, 2000));
}

TEST_F(ImportVindueTest, ChartImportIsRefusedInASetWithPostingsAndOtherKindsStayGreyed) {
    setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
    lavRegnskab(QStringLiteral("Bogført"), {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    QAction* kontoplan = handling("actImportKontoplan");
    ASSERT_TRUE(QTest::qWaitFor([&] { return kontoplan->isEnabled(); }, 2000));
    EXPECT_FALSE(handling("actImportVarer")->isEnabled());
    EXPECT_FALSE(handling("actImportFaktura")->isEnabled());
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    kontoplan->trigger();
    EXPECT_EQ(svar.beskeder(),
              QStringList{QStringLiteral("Du kan ikke importere en kontoplan til et regnskab, hvor der allerede er bogført poster.")});
}

} // namespace
} // namespace kvist
