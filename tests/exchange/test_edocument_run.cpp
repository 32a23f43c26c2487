/*
 * Runs the e-document export over three marked documents, once as OIOXML and once as OIOUBL, and
 * compares the files on disk, the uploads attempted and the report text. A replaced upload
 * function notes each file and fails one of them, so a single run covers a sent document, a failed
 * one and one skipped as unposted. Each format starts from its own fixture object.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "common/qt_print.h"
#include "edocument_fixture.h"
#include "exchange/edocument_run.h"
#include "foundation/message_box.h"

using namespace kvist;

TEST(EDocumentRunTest, MarkedDocumentsSkipTheUnpostedAndReportTheCount) {
    for (const int format : {kEFormatOioXml, kEFormatOioUbl}) {
        SCOPED_TRACE(EFormater()[format].toStdString());
        test::EBilagFixtur fx;
        fx.kilde.Forsendelse.Udbyder = QStringLiteral("Anden");
        fx.kilde.Forsendelse.SendeMaade = 1;
        fx.kilde.Forsendelse.EgenFtp.Server = QStringLiteral("ftp.egen.example");
        QStringList sendt;
        // The name is noted before the result is decided, so sendt holds both attempts; only the
        // one for 1045 returns false.
        fx.kilde.SendFtp = [&sendt](const TFtpOpgave& o) {
            sendt << QDir(o.LokalFil).dirName();
            return !o.LokalFil.endsWith(QLatin1String("-1045.xml"));
        };
        // Three documents with the same texts and lines: 1043 and 1045 posted, document 58 not.
        TFakturaRec ubogfoert = fx.bilag, anden = fx.bilag;
        ubogfoert.Fakturanr = 0;
        ubogfoert.Id = 58;
        anden.Fakturanr = 1045;
        anden.Id = 59;
        for (const qint32 id : {58, 59}) {
            // Texts and lines are stored under the document's id, so the copies 58 and 59 need
            // their own set, taken from document 57.
            GemFakturaTekster(id, 0, fx.felter, fx.mappe, fx.tekster);
            GemFakturalinjer(id, 0, fx.mappe, HentFakturalinjer(57, 0, fx.mappe));
        }
        fx.firma.SE = QStringLiteral("12345678"); // the OIOUBL writer wants exactly 8 characters
        TEBilagValg valg;
        valg.Send = true;
        valg.Mappe = fx.env.root() + QStringLiteral("efak");
        ScriptetSvarer svarer;
        for (int i = 0; i < 2; ++i)
            svarer.svar(IDYES); // the missing-data question of each written document
        const TEBilagKoersel k = LavEBilagForBilag({fx.bilag, ubogfoert, anden}, format, valg, fx.kilde, svarer);
        // The file of 1045 stays in the folder although its failed upload takes it off the count.
        EXPECT_EQ(QDir(valg.Mappe).entryList(QDir::Files),
                  (QStringList{"12345678-1043.xml", "12345678-1045.xml"}));
        EXPECT_EQ(sendt, (QStringList{"12345678-1043.xml", "12345678-1045.xml"}));
        EXPECT_EQ(k.Filer, 1) << "the failed upload counts as not made" << svarer.beskeder().join("|").toStdString();
        EXPECT_EQ(EBilagRapport(k, true),
                  "Kvistborg genererede 1 elektronisk(e) bilag.\r"
                  "1 af de markerede bilag var ikke bogført, og blev ikke ekspederet.\r"
                  "Følgende bilag blev overført: 1043\r"
                  "Følgende bilag blev ikke overført: 1045");
        // With false the report leaves out the two lines about transfers and keeps the rest.
        EXPECT_EQ(EBilagRapport(k, false),
                  "Kvistborg genererede 1 elektronisk(e) bilag.\r"
                  "1 af de markerede bilag var ikke bogført, og blev ikke ekspederet.");
    }
}
