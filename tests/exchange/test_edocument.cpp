/*
 * Checks the path of an e-invoice from its finished XML to its receiver: the file name, the saving
 * in the chosen folder, and the delivery by FTP or mail that the settings ask for. Most dispatch
 * tests go through EBilagLevering, which puts recording functions in place of the real senders, so
 * a test can see what would have been sent and decide whether it succeeds. ScriptetSvarer answers
 * the questions and keeps the messages; its answers must be queued before the dispatch is called.
 * Two tests use real sockets on the local machine, and the last ones read the delivery settings
 * from an ini file and a password store.
 */
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <gtest/gtest.h>

#include "common/ftp_server.h"
#include "common/qt_print.h"
#include "edocument_fixture.h"
#include "exchange/edocument.h"
#include "exchange/ftp.h"
#include "exchange/edocument_texts.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"

using namespace kvist;

// Two forms of name are expected. Xomilo, Digital Cab and "Anden" by FTP give the CVR number, a
// hyphen and the invoice number; "Anden" by hand and Norvane NemHandel give "oio", the folder's
// name, the document and a last digit.
TEST(EDocumentTest, FileNameFollowsTheProvider) {
    const struct {
        const char* udbyder;
        const char* maade;
        qint32 id, fakturanr;
        // A test document changes Xomilo's ending from .oio to .xml. In the "oio" form it shows as
        // the last digit, 1 for a test and 0 otherwise.
        bool test;
        const char* cvr;
        // Only the last part of the folder's path enters the name: "/d/12/" gives "oio12", and
        // "/d/Firma A/" gives "oioFirmaA".
        const char* mappe;
        const char* navn;
    } tilfaelde[] = {
        {"Xomilo", "FTP", 57, 1043, false, "12345678", "/d/3/", "12345678-1043.oio"},
        {"Xomilo", "FTP", 57, 1043, true, "12345678", "/d/3/", "12345678-1043.xml"},
        {"Xomilo", "E-mail", 57, 0, false, "12345678", "/d/3/", "12345678-0.oio"},
        {"Digital Cab", "E-mail", 57, 1043, false, "12345678", "/d/3/", "12345678-1043.xml"},
        {"Anden", "FTP", 57, 1043, true, "12345678", "/d/3/", "12345678-1043.xml"},
        {"Anden", "Manuelt", 57, 0, true, "12345678", "/d/3/", "oio3_O57_1.xml"},
        {"Anden", "Manuelt", 57, 1043, false, "12345678", "/d/3/", "oio3_I1043_0.xml"},
        {"Norvane NemHandel", "E-mail", 57, 1043, false, "12345678", "/d/12/", "oio12_I1043_0.xml"},
        // What the user typed keeps its letters, so two sets never share a file; only blanks,
        // separators, wildcards and control characters go.
        {"Xomilo", "FTP", 57, 1043, false, "DK12345678", "/d/3/", "DK12345678-1043.oio"},
        {"Anden", "Manuelt", 57, 1, false, "12345678", "/d/Firma A/", "oioFirmaA_I1_0.xml"},
        {"Anden", "Manuelt", 57, 1, false, "12345678", "/d/Firma B/", "oioFirmaB_I1_0.xml"},
        {"Xomilo", "FTP", 57, 1043, false, " 12 34 56 78 ", "/d/3/", "12345678-1043.oio"},
        {"Digital Cab", "FTP", 57, 1043, false, "../DK-1234/5678*\t\n", "/d/3/", "..DK-12345678-1043.xml"},
        {"Anden", "Manuelt", 57, 0, false, "", "/d/a b:?*/", "oioab_O57_0.xml"},
    };
    for (const auto& t : tilfaelde)
        EXPECT_EQ(EBilagFilnavn(QString::fromUtf8(t.udbyder), QString::fromUtf8(t.maade), t.id, t.fakturanr, t.test,
                                QString::fromUtf8(t.cvr), QString::fromUtf8(t.mappe)),
                  QString::fromUtf8(t.navn))
            << t.udbyder << " " << t.maade << " " << t.cvr;
}

namespace {

// The e-document step over the fixture with its delivery recorded instead of made.
struct EBilagLevering {
    test::EBilagFixtur fx;
    TEBilagValg valg;
    std::vector<TFtpOpgave> ftp;
    QStringList mailEmner, mailVedhaeftninger, mailModtagere;
    // What both recording functions answer. It is read at the time of the call, so a test can set
    // it after the object is made.
    bool lykkes = true;

    // The two functions hold a pointer to this object, so it must stay where it was made: a copy
    // would go on recording into the first one.
    EBilagLevering() {
        // Neither "efak" nor "ud" is made here, so the dispatch has to create the folder itself,
        // and a test can tell from its absence that nothing was saved.
        valg.Mappe = fx.env.root() + QStringLiteral("efak/ud");
        fx.kilde.SendFtp = [this](const TFtpOpgave& o) {
            ftp.push_back(o);
            return lykkes;
        };
        fx.kilde.SendEmail = [this](const QString& emne, const QString& tekst, const QStringList& vedh,
                                    const QStringList& modt) {
            // The invoice travels as an attachment only; the mail's text is expected to be empty
            // in every test that sends by this function.
            EXPECT_TRUE(tekst.isEmpty());
            mailEmner << emne;
            mailVedhaeftninger << vedh;
            mailModtagere << modt;
            return lykkes;
        };
        // Each provider gets a server or address of its own, so an invoice sent to the wrong one
        // is seen from the recorded name.
        fx.kilde.Forsendelse.XomiloEmail = QStringLiteral("ind@xomilo.example");
        fx.kilde.Forsendelse.XomiloFtp.Server = QStringLiteral("ftp.xomilo.example");
        fx.kilde.Forsendelse.DigitalCabFtp.Server = QStringLiteral("ftp.dc.example");
        fx.kilde.Forsendelse.DigitalCabFtp.Mappe = QStringLiteral("outbox");
        fx.kilde.Forsendelse.EgenFtp.Server = QStringLiteral("ftp.egen.example");
        fx.kilde.Forsendelse.EgenEmail = QStringLiteral("mig@egen.example");
    }
};

} // namespace

TEST(EDocumentTest, DispatchSavesAndDeliversAsTheSettingsSay) {
    const struct {
        const char* udbyder;
        // SendeMaade as the settings store it: 0 is mail, 1 is FTP and 2 sends nothing. Digital
        // Cab is expected to upload even with 0.
        int maade;
        qint32 fakturanr;
        const char* fil;
        const char* ftpServer; // nullptr: no upload
        const char* mail;      // nullptr: no mail
    } tilfaelde[] = {
        {"Xomilo", 1, 1043, "12345678-1043.oio", "ftp.xomilo.example", nullptr},
        {"Xomilo", 0, 1043, "12345678-1043.oio", nullptr, "ind@xomilo.example"},
        {"Digital Cab", 0, 1043, "12345678-1043.xml", "ftp.dc.example", nullptr},
        {"Anden", 1, 1043, "12345678-1043.xml", "ftp.egen.example", nullptr},
        {"Anden", 0, 1043, "12345678-1043.xml", nullptr, "mig@egen.example"},
        {"Anden", 2, 1043, "oio3_I1043_0.xml", nullptr, nullptr},
        // Unposted: saved, never sent.
        {"Xomilo", 1, 0, "12345678-0.oio", nullptr, nullptr},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(std::string(t.udbyder) + " " + std::to_string(t.maade) + " " + std::to_string(t.fakturanr));
        // A new object for each case, so neither the recorded deliveries nor the files of one case
        // can reach the next.
        EBilagLevering l;
        l.valg.Send = true;
        l.fx.bilag.Fakturanr = t.fakturanr;
        l.fx.kilde.Forsendelse.Udbyder = QString::fromUtf8(t.udbyder);
        l.fx.kilde.Forsendelse.SendeMaade = t.maade;
        ScriptetSvarer svarer;
        QString sti;
        // The unposted document also gives true: it is saved, and the message that it cannot be
        // sent does not count as a failure.
        EXPECT_TRUE(EkspederEBilag("<Invoice/>", QString(), l.fx.bilag, l.valg, l.fx.kilde, svarer, &sti));
        EXPECT_EQ(sti, l.valg.Mappe + QLatin1Char('/') + QLatin1String(t.fil));
        EXPECT_EQ(test::laesFil(sti), "<Invoice/>");
        // An ASSERT, since ftp[0] is read below and does not exist when nothing was uploaded.
        ASSERT_EQ(l.ftp.size(), t.ftpServer ? 1u : 0u);
        if (t.ftpServer) {
            EXPECT_EQ(l.ftp[0].Server, t.ftpServer);
            EXPECT_EQ(l.ftp[0].LokalFil, sti);
            // The folder on the server follows the provider's own task: "outbox" for Digital Cab
            // and empty for the others, whose tasks were given none.
            EXPECT_EQ(l.ftp[0].Mappe, QLatin1String(t.udbyder) == QLatin1String("Digital Cab") ? "outbox" : "");
        }
        EXPECT_EQ(l.mailModtagere, t.mail ? QStringList{QString::fromUtf8(t.mail)} : QStringList());
        if (t.mail) {
            EXPECT_EQ(l.mailEmner, QStringList{"Faktura 1043"});
            EXPECT_EQ(l.mailVedhaeftninger, QStringList{sti});
        }
        // Without an invoice number the message names the document by its offer or order number,
        // 57. A posted one passes without a message.
        if (t.fakturanr == 0)
            EXPECT_EQ(svarer.beskeder(),
                      QStringList{"Bilaget med tilbuds-/ordrenr. 57 kan ikke sendes, da det ikke er bogført."});
        else
            EXPECT_TRUE(svarer.beskeder().isEmpty());
    }
}

TEST(EDocumentTest, MissingDataIsAskedOnceAndFailuresKeepTheFile) {
    // Each missing item ends with a carriage return, so the question below shows an empty line
    // between the list and the words after it.
    const QString mangler = QStringLiteral("- EAN-lokationsnr.\r- Rekvisitionsnr.\r");
    {
        SCOPED_TRACE("No to the missing data: nothing saved, nothing sent");
        EBilagLevering l;
        // Sending is switched on, so the empty upload list at the end is due to the answer No and
        // not to the setting.
        l.valg.Send = true;
        ScriptetSvarer svarer;
        svarer.svar(IDNO);
        EXPECT_FALSE(EkspederEBilag("<Invoice/>", mangler, l.fx.bilag, l.valg, l.fx.kilde, svarer));
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_EQ(svarer.beskeder()[0],
                  "Der er ikke angivet korrekt\r\r- EAN-lokationsnr.\r- Rekvisitionsnr.\r\rpå bilag nr. 1043. Bilaget "
                  "vil muligvis ikke kunne håndteres korrekt af modtageren.\rØnsker du at ekspedere bilaget?");
        // Not even the folder is made, so the question has to come before anything touches the
        // disk.
        EXPECT_FALSE(QFileInfo::exists(l.valg.Mappe));
        EXPECT_TRUE(l.ftp.empty());
    }
    {
        SCOPED_TRACE("Yes, then a failed upload: false, the file stays");
        EBilagLevering l;
        l.valg.Send = true;
        l.lykkes = false;
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        QString sti;
        EXPECT_FALSE(EkspederEBilag("<Invoice/>", mangler, l.fx.bilag, l.valg, l.fx.kilde, svarer, &sti));
        // One upload and no more: a failed delivery is not tried again by itself.
        EXPECT_EQ(l.ftp.size(), 1u);
        // The path is handed back although the result is false, so the caller can still find the
        // saved file.
        EXPECT_TRUE(QFileInfo::exists(sti));
    }
    {
        SCOPED_TRACE("a folder that cannot be made: told by name, false, no file");
        EBilagLevering l;
        // The folder is placed below an ordinary file, which no file system allows, so making it
        // must fail without any change of access rights.
        l.valg.Mappe = l.fx.env.writeFile(QStringLiteral("enfil"), "x") + QStringLiteral("/ud");
        ScriptetSvarer svarer;
        EXPECT_FALSE(EkspederEBilag("<Invoice/>", QString(), l.fx.bilag, l.valg, l.fx.kilde, svarer));
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder()[0].contains(l.valg.Mappe)) << svarer.beskeder()[0].toStdString();
    }
    {
        SCOPED_TRACE("a provider whose server is not configured: told, not attempted");
        EBilagLevering l;
        l.valg.Send = true;
        // The fixture's provider uploads to EgenFtp, so clearing this one server is enough to stop
        // the delivery before SendFtp is called.
        l.fx.kilde.Forsendelse.EgenFtp.Server.clear();
        ScriptetSvarer svarer;
        EXPECT_FALSE(EkspederEBilag("<Invoice/>", QString(), l.fx.bilag, l.valg, l.fx.kilde, svarer));
        EXPECT_TRUE(l.ftp.empty());
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder()[0].startsWith("Der er ikke angivet en FTP-server til Anden."));
    }
}

TEST(EDocumentTest, DeliveredToARealFtpServer) {
    test::FtpTestServer server;
    ASSERT_NE(server.port, 0);
    EBilagLevering l;
    l.valg.Send = true;
    // The task has the test server's own connection data but an empty local file; the dispatch
    // fills in the path of the file it has just saved.
    l.fx.kilde.Forsendelse.EgenFtp = server.opgave(QString());
    // The recorder is replaced by the real upload. Only Sendt counts as success; every other
    // outcome becomes false.
    l.fx.kilde.SendFtp = [](const TFtpOpgave& o) { return UploadFtp(o).Udfald == TFtpUdfald::Sendt; };
    ScriptetSvarer svarer;
    // The Danish letters take two bytes each in UTF-8, so a transfer that changed the text on its
    // way would show in the comparison.
    EXPECT_TRUE(EkspederEBilag("<Invoice>æøå</Invoice>", QString(), l.fx.bilag, l.valg, l.fx.kilde, svarer));
    EXPECT_EQ(server.laes(QStringLiteral("12345678-1043.xml")), "<Invoice>æøå</Invoice>");
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

// "E-mail-adresse:" ("VANSEmailAddress") is where the provider "Anden" by e-mail gets the
// e-invoice; with none the user is told where to give it and nothing is sent.
TEST(EDocumentTest, TheOwnMailAddressOfTheSettingsReceivesTheInvoice) {
    for (const char* adresse : {"efaktura@egen.example", ""}) {
        SCOPED_TRACE(adresse);
        EBilagLevering l;
        TRegIni ini(l.fx.env.root() + QStringLiteral("indstillinger.ini"));
        ini.writeString(QStringLiteral("Start"), QStringLiteral("VANS"), QStringLiteral("Anden"));
        ini.writeInteger(QStringLiteral("Start"), QStringLiteral("SendeMaade"), 0);
        ini.writeString(QStringLiteral("Start"), QStringLiteral("VANSEmailAddress"), QString::fromUtf8(adresse));
        THukommelsesLager lager;
        l.fx.kilde.Forsendelse = LaesEBilagForsendelse(ini, lager);
        l.valg.Send = true;
        ScriptetSvarer svarer;
        const bool sendt = EkspederEBilag("<Invoice/>", QString(), l.fx.bilag, l.valg, l.fx.kilde, svarer);
        // The first character of an empty C string is its terminating zero, so true is expected
        // only where an address was given.
        EXPECT_EQ(sendt, *adresse != 0);
        EXPECT_EQ(l.mailModtagere, *adresse ? QStringList{QString::fromUtf8(adresse)} : QStringList());
        if (*adresse) {
            EXPECT_TRUE(svarer.beskeder().isEmpty());
        } else {
            EXPECT_EQ(svarer.beskeder(), QStringList{txt::Udfyld(txt::EBilagIngenEmail(), {QStringLiteral("Anden")})});
        }
    }
}

// "FTP timeout, sekunder:" ("FTPTimeout") is how long each upload waits for the server, for every
// provider; 0 keeps the default of 3. A server that takes the connection and never answers is given
// up after those seconds with a failure, never waited on.
TEST(EDocumentTest, UploadsWaitTheSecondsOfTheSettings) {
    test::TempEnvironment env;
    TRegIni ini(env.root() + QStringLiteral("indstillinger.ini"));
    THukommelsesLager lager;
    // Pairs of the stored seconds and the seconds expected in the task. All three providers' tasks
    // are checked, as each has its own copy of the value.
    for (const auto& [sat, ventet] : {std::pair{1, 1}, std::pair{7, 7}, std::pair{0, 3}}) {
        ini.writeInteger(QStringLiteral("Start"), QStringLiteral("FTPTimeout"), sat);
        const TEBilagForsendelse f = LaesEBilagForsendelse(ini, lager);
        for (const TFtpOpgave* o : {&f.EgenFtp, &f.XomiloFtp, &f.DigitalCabFtp})
            EXPECT_EQ(o->TimeoutSek, ventet) << sat << " " << o->Server.toStdString();
    }
    // Listening is enough for the system to complete the connection, but nothing here ever writes
    // a greeting, so the client is left waiting for one.
    QTcpServer tavs;
    ASSERT_TRUE(tavs.listen(QHostAddress::LocalHost));
    // Takes the place of the 0 left by the loop, which would mean 3 seconds, and keeps the test
    // short.
    ini.writeInteger(QStringLiteral("Start"), QStringLiteral("FTPTimeout"), 1);
    ini.writeString(QStringLiteral("Start"), QStringLiteral("FTPServer"), QStringLiteral("127.0.0.1"));
    // The system chose a free port when listen was called without one, so the number can only be
    // read after that.
    ini.writeString(QStringLiteral("Start"), QStringLiteral("FTPPort"), QString::number(tavs.serverPort()));
    TEBilagForsendelse f = LaesEBilagForsendelse(ini, lager);
    f.EgenFtp.LokalFil = env.writeFile(QStringLiteral("faktura.xml"), "<Invoice/>");
    const TFtpResultat r = UploadFtp(f.EgenFtp);
    EXPECT_EQ(r.Udfald, TFtpUdfald::Mislykket);
    EXPECT_FALSE(r.Fejl.isEmpty());
}

TEST(EDocumentTest, DeliverySettingsKeepPasswordsInTheStore) {
    test::TempEnvironment env;
    TRegIni ini(env.root() + QStringLiteral("indstillinger.ini"));
    ini.writeString(QStringLiteral("Start"), QStringLiteral("VANS"), QStringLiteral("Anden"));
    ini.writeInteger(QStringLiteral("Start"), QStringLiteral("SendeMaade"), 1);
    ini.writeString(QStringLiteral("Start"), QStringLiteral("FTPServer"), QStringLiteral("ftp.egen.example"));
    ini.writeString(QStringLiteral("Start"), QStringLiteral("FTPPort"), QStringLiteral("2121"));
    ini.writeString(QStringLiteral("Start"), QStringLiteral("VANSkonto"), QStringLiteral("min-konto"));
    ini.writeString(QStringLiteral("VANS"), QStringLiteral("DigitalCabServer"), QStringLiteral("ftp.dc.example"));
    THukommelsesLager lager;
    // The user's own password lies under FtpAdgangskodeNavn, a provider's under "VANS." and its
    // name. Nothing is stored for Xomilo, which tries the case of the last check.
    lager.Gem(QString::fromLatin1(FtpAdgangskodeNavn), QStringLiteral("egen-kode"));
    lager.Gem(QStringLiteral("VANS.Digital Cab"), QStringLiteral("dc-kode"));
    const TEBilagForsendelse f = LaesEBilagForsendelse(ini, lager);
    EXPECT_EQ(f.Udbyder, "Anden");
    EXPECT_EQ(f.SendeMaade, 1);
    EXPECT_EQ(f.EgenFtp.Server, "ftp.egen.example");
    EXPECT_EQ(f.EgenFtp.Port, "2121");
    EXPECT_EQ(f.EgenFtp.Bruger, "min-konto");
    EXPECT_EQ(f.EgenFtp.Adgangskode, "egen-kode");
    EXPECT_EQ(f.DigitalCabFtp.Server, "ftp.dc.example");
    // Neither this folder nor the user name below was written to the ini file, so both show what
    // is used when the settings say nothing.
    EXPECT_EQ(f.DigitalCabFtp.Mappe, "outbox");
    EXPECT_EQ(f.DigitalCabFtp.Bruger, "birchwood");
    EXPECT_EQ(f.DigitalCabFtp.Adgangskode, "dc-kode");
    EXPECT_EQ(f.XomiloFtp.Adgangskode, "K402816053") << "without a stored password, the account's own";
}
