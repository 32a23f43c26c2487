#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/qt_print.h"
#include "exchange/collection_mail.h"
#include "exchange/mail.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"

namespace {

// The mail program and the PATH as they were, put back after the test.
class MailMiljoe {
public:
    MailMiljoe()
        : m_program(kvist::SaetMailProgram(QString())), m_sti(qgetenv("PATH")),
          m_lager(kvist::SaetMailAdgangskodeLager(nullptr)) {}
    ~MailMiljoe() {
        kvist::SaetMailProgram(m_program);
        qputenv("PATH", m_sti);
        kvist::SaetMailAdgangskodeLager(m_lager);
    }
    MailMiljoe(const MailMiljoe&) = delete;
    MailMiljoe& operator=(const MailMiljoe&) = delete;

    // A PATH that holds only the given folder.
    void kunSti(const QString& mappe) { qputenv("PATH", QFile::encodeName(mappe)); }

private:
    QString m_program;
    QByteArray m_sti;
    kvist::TAdgangskodeLager* m_lager;
};

QString skrivProgram(const kvist::test::TempEnvironment& env, const QString& navn, const QByteArray& tekst) {
    const QString sti = env.writeFile(navn, tekst);
    QFile::setPermissions(sti, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return sti;
}

// Reads an ".eml" file back with Python's own e-mail parser and gives what it found as JSON.
QJsonObject LaesEmlMedPython(const QString& fil) {
    static const char* const script = R"(
import sys, json, email, email.policy, hashlib
with open(sys.argv[1], 'rb') as f:
    m = email.message_from_binary_file(f, policy=email.policy.default)
body = m.get_body(('plain',))
out = {'subject': m['subject'], 'to': m['to'] or '', 'bcc': m['bcc'] or '', 'defects': len(m.defects),
       'body': body.get_content() if body is not None else None,
       'charset': body.get_content_charset() if body is not None else None,
       'attachments': [{'name': a.get_filename(), 'type': a.get_content_type(),
                        'sha': hashlib.sha256(a.get_content()).hexdigest()} for a in m.iter_attachments()]}
print(json.dumps(out))
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), fil});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QString sha256(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// A small mail server on loopback: it prints its port, takes AUTH PLAIN with the one password
// given, and writes each message it gets (sender, recipients, login, the message) as one JSON line.
class SmtpProever {
public:
    SmtpProever(const QString& log, const QString& kode) {
        static const char* const script = R"(
import socket, sys, base64, json
log, kode = sys.argv[1], sys.argv[2]
srv = socket.socket(); srv.bind(('127.0.0.1', 0)); srv.listen(5)
print(srv.getsockname()[1], flush=True)
while True:
    conn, _ = srv.accept(); f = conn.makefile('rb')
    def w(t): conn.sendall(t.encode() + b'\r\n')
    w('220 kvist-proeve'); rec = {'rcpt': [], 'login': None}
    while True:
        line = f.readline()
        if not line: break
        cmd = line.decode().rstrip('\r\n'); up = cmd.upper()
        if up.startswith('EHLO'): conn.sendall(b'250-proeve\r\n250 AUTH PLAIN\r\n')
        elif up.startswith('AUTH PLAIN'):
            dele = cmd.split(' ')
            if len(dele) > 2: data = dele[2]
            else: w('334 '); data = f.readline().decode().strip()
            _, bruger, pw = base64.b64decode(data).decode().split('\0')
            rec['login'] = bruger
            w('235 ok' if pw == kode else '535 5.7.8 Authentication credentials invalid')
        elif up.startswith('MAIL FROM:'): rec['from'] = cmd[10:]; w('250 ok')
        elif up.startswith('RCPT TO:'): rec['rcpt'].append(cmd[8:]); w('250 ok')
        elif up == 'DATA':
            w('354 go'); data = b''
            while True:
                l = f.readline()
                if l in (b'.\r\n', b''): break
                data += l[1:] if l.startswith(b'..') else l
            rec['data'] = data.decode('latin-1')
            with open(log, 'a') as o: o.write(json.dumps(rec) + '\n')
            w('250 queued')
        elif up == 'QUIT': w('221 bye'); break
        else: w('250 ok')
    conn.close()
)";
        m_p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), log, kode});
        if (m_p.waitForReadyRead(10000)) m_port = QString::fromLatin1(m_p.readLine()).trimmed();
    }
    ~SmtpProever() {
        m_p.kill();
        m_p.waitForFinished(5000);
    }
    SmtpProever(const SmtpProever&) = delete;
    SmtpProever& operator=(const SmtpProever&) = delete;
    QString port() const { return m_port; }

private:
    QProcess m_p;
    QString m_port;
};

// The messages the mail server got, one JSON object each.
QList<QJsonObject> SmtpBeskeder(const QString& log) {
    QList<QJsonObject> ud;
    for (const QByteArray& linje : kvist::test::laesFil(log).split('\n'))
        if (!linje.isEmpty()) ud << QJsonDocument::fromJson(linje).object();
    return ud;
}

} // namespace

TEST(MailTest, AFakeMailProgramOnThePathGetsEveryTextAsOneArgument) {
    kvist::test::TempEnvironment env;
    MailMiljoe miljoe;
    const QString log = env.root() + "args.log";
    // The stand-in notes its arguments, each ended by a NUL; a subject that a shell would run stays text.
    skrivProgram(env, "bin/xdg-email", "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + log.toUtf8() + "\"\n");
    miljoe.kunSti(env.root() + "bin");
    const QString pdf = env.writeFile("Faktura 1043.pdf", "%PDF-1.4 fake");
    const QString emne = QStringLiteral("Faktura 1043 $(touch ") + env.root() + "fanget) `id`";
    const QStringList start{"--utf8", "--subject", emne, "--body", "Hej Søren\r\nHilsen\r\n\r\nKvist",
                            "--attach", pdf};
    // One recipient is the To; several all go as Bcc; "<br>" in any case is a line break.
    const struct {
        QStringList modtagere;
        QStringList argumenter;
    } tilfaelde[] = {
        {{" kunde@eksempel.dk "}, {"kunde@eksempel.dk"}},
        {{"a@eksempel.dk", "b@eksempel.dk", "c@eksempel.dk"},
         {"--bcc", "a@eksempel.dk", "--bcc", "b@eksempel.dk", "--bcc", "c@eksempel.dk"}},
    };
    for (const auto& t : tilfaelde) {
        QFile::remove(log);
        kvist::ScriptetSvarer svarer;
        EXPECT_TRUE(kvist::SendEmail(emne, QStringLiteral("Hej Søren<br>Hilsen<BR><bR>Kvist"), {pdf}, t.modtagere,
                                     svarer));
        EXPECT_TRUE(svarer.beskeder().isEmpty());
        EXPECT_EQ(QString::fromUtf8(kvist::test::laesFil(log)).split(QChar(0), Qt::SkipEmptyParts),
                  start + t.argumenter);
    }
    EXPECT_FALSE(QFileInfo::exists(env.root() + "fanget"));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "Faktura 1043.eml"));

    // The comma texts: recipients split at commas, semicolons and blanks with quotes dropped;
    // attachments split at commas only, so a blank inside a path stays.
    QFile::remove(log);
    kvist::ScriptetSvarer tekster;
    EXPECT_TRUE(kvist::SendEmailTekst("Emne", QString(), "'a@eksempel.dk'; \"b@eksempel.dk\" ,", "\"" + pdf + "\",,",
                                      tekster));
    EXPECT_EQ(QString::fromUtf8(kvist::test::laesFil(log)).split(QChar(0), Qt::SkipEmptyParts),
              (QStringList{"--utf8", "--subject", "Emne", "--attach", pdf, "--bcc", "a@eksempel.dk", "--bcc",
                           "b@eksempel.dk"}));

    // An address that is no address, or a missing attachment, stops before the mail program is
    // started: nothing goes to the other recipients either.
    const struct {
        QStringList modtagere;
        QStringList filer;
        int kode;
        QString besked;
    } stop[] = {
        {{"a@eksempel.dk", "-x@eksempel.dk"}, {pdf}, kvist::MailIkkeSendt,
         "\"-x@eksempel.dk\" er ikke en gyldig e-mailadresse. E-mailen er ikke sendt."},
        {{"a@eksempel.dk", "b@eksempel.dk\r\nBcc: x@y.z"}, {pdf}, kvist::MailIkkeSendt,
         "\"b@eksempel.dk, Bcc: x@y.z\" er ikke en gyldig e-mailadresse. E-mailen er ikke sendt."},
        {{"a@eksempel.dk"}, {pdf, env.root() + "væk.pdf"}, kvist::MailVedhaeftningMangler, QString()},
    };
    for (const auto& t : stop) {
        QFile::remove(log);
        kvist::ScriptetSvarer svarer;
        const kvist::TMailUdfald u = kvist::AfsendEmail("Emne", QString(), t.modtagere, t.filer, svarer);
        EXPECT_EQ(u.Kode, t.kode);
        EXPECT_EQ(svarer.beskeder(), t.besked.isEmpty() ? QStringList() : QStringList{t.besked});
        EXPECT_FALSE(QFileInfo::exists(log));
    }
}

// A missing attachment stops the send with the real error box: the error icon, the text, and one
// button, Abort, which closes it as Esc does.
TEST(MailTest, AMissingAttachmentIsToldInAnErrorBoxWithOneAbortButton) {
    kvist::test::TempEnvironment env;
    MailMiljoe miljoe;
    miljoe.kunSti(env.root() + "tom-bin");
    kvist::QtBeskedSvarer qt;
    kvist::InstalleretSvarer installeret(qt);
    for (const Qt::Key tast : {Qt::Key_Return, Qt::Key_Escape}) {
        QMessageBox::Icon ikon = QMessageBox::NoIcon;
        QString tekst;
        QStringList knapper;
        kvist::test::ModalSvarer svar([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) return;
            ikon = box->icon();
            tekst = box->text();
            for (QAbstractButton* b : box->buttons())
                knapper << b->text().remove(QLatin1Char('&'));
            QTest::keyClick(box, tast);
        });
        EXPECT_FALSE(kvist::SendEmail("Emne", QString(), {env.root() + "væk.pdf"}, {"a@eksempel.dk"}, qt));
        EXPECT_EQ(ikon, QMessageBox::Critical);
        EXPECT_TRUE(tekst.startsWith("MAPI forsendelsen mislykkedes, da den vedhæftede fil ikke kunne findes."))
            << tekst.toStdString();
        EXPECT_EQ(knapper, QStringList{"Afbryd"});
    }
}

TEST(MailTest, AddressesAndListTextsAreReadByTheirRules) {
    const struct {
        const char* adresse;
        bool gyldig;
    } adresser[] = {
        {"kunde@eksempel.dk", true},     {"ole.hansen+faktura@kvist-have.dk", true},
        {"søren@æblehave.dk", false},    {"info@æblehave.dk", true},
        {"@eksempel.dk", false},         {"kunde@", false},
        {"kunde", false},                {"a b@eksempel.dk", false},
        {"a@b@eksempel.dk", false},      {"-a@eksempel.dk", false},
        {"a..b@eksempel.dk", false},     {"a@eksempel..dk", false},
        {"a@-eksempel.dk", false},       {"\"a\"@eksempel.dk", false},
        {"a@eksempel.dk\n", false},      {"a,b@eksempel.dk", false},
    };
    for (const auto& a : adresser)
        EXPECT_EQ(kvist::GyldigEmailadresse(QString::fromUtf8(a.adresse)), a.gyldig) << a.adresse;

    EXPECT_EQ(kvist::DelModtagere("a@x.dk;b@x.dk, 'c@x.dk'\t\"d@x.dk\";;"),
              (QStringList{"a@x.dk", "b@x.dk", "c@x.dk", "d@x.dk"}));
    EXPECT_EQ(kvist::DelModtagere(" , ; "), QStringList());
    EXPECT_EQ(kvist::DelVedhaeftninger("/tmp/Faktura 1.pdf,,\"/tmp/b.xml\", "),
              (QStringList{"/tmp/Faktura 1.pdf", "/tmp/b.xml"}));
    EXPECT_EQ(kvist::BrTilLinjeskift("a<br>b<BR>c<Br/>d<bR>"), QStringLiteral("a\r\nb\r\nc<Br/>d\r\n"));
}

TEST(MailTest, WithoutAMailProgramTheMessageIsWrittenAsAnEmlFilePythonReads) {
    kvist::test::TempEnvironment env;
    MailMiljoe miljoe;
    miljoe.kunSti(env.root() + "tom-bin"); // no xdg-email anywhere
    QByteArray pdfBytes("%PDF-1.4\n");
    for (int i = 0; i < 3000; ++i)
        pdfBytes += char(i * 7); // binary, over several base64 lines
    const QString pdf = env.writeFile("ud/Faktura 1043.pdf", pdfBytes);
    const QString xml = env.writeFile("ud/æble & pære.xml", "<Invoice/>");
    const QString emne =
        QStringLiteral("Faktura, fakturanr. 1043 fra Kvistborg Æblehave – ünïcode og en lang emnelinje der "
                       "skal deles over flere kodede ord");
    const QString tekst = QStringLiteral("Kære kunde\r\n\r\nVedhæftet PDF.\r\nFrom the start\r\n.\r\nHilsen");
    kvist::ScriptetSvarer svarer;
    EXPECT_FALSE(kvist::SendEmail(emne, tekst, {pdf, xml}, {"kunde@eksempel.dk", "anden@eksempel.dk"}, svarer));
    const QString eml = env.root() + "ud/Faktura 1043.eml";
    ASSERT_TRUE(QFileInfo(eml).isFile());
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder()[0].startsWith("Der blev ikke fundet noget e-mailprogram"));
    EXPECT_TRUE(svarer.beskeder()[0].contains(QDir::toNativeSeparators(eml)));

    const QJsonObject m = LaesEmlMedPython(eml);
    EXPECT_EQ(m["defects"].toInt(), 0);
    EXPECT_EQ(m["subject"].toString(), emne);
    EXPECT_EQ(m["body"].toString(), tekst); // the text exactly, line ends and all
    EXPECT_EQ(m["charset"].toString(), "utf-8");
    // Several recipients of the draft are all Bcc.
    EXPECT_EQ(m["to"].toString(), "");
    EXPECT_EQ(m["bcc"].toString(), "kunde@eksempel.dk, anden@eksempel.dk");
    const QJsonArray bilag = m["attachments"].toArray();
    ASSERT_EQ(bilag.size(), 2);
    EXPECT_EQ(bilag[0].toObject()["name"].toString(), "Faktura 1043.pdf");
    EXPECT_EQ(bilag[0].toObject()["type"].toString(), "application/pdf");
    EXPECT_EQ(bilag[0].toObject()["sha"].toString(), sha256(pdfBytes));
    EXPECT_EQ(bilag[1].toObject()["name"].toString(), QStringLiteral("æble & pære.xml"));
    EXPECT_EQ(bilag[1].toObject()["sha"].toString(), sha256("<Invoice/>"));
}

TEST(MailTest, FailuresKeepTheirOwnMessages) {
    kvist::test::TempEnvironment env;
    MailMiljoe miljoe;
    const QString pdf = env.writeFile("Faktura.pdf", "%PDF");
    // A mail program that refuses the message.
    kvist::SaetMailProgram(skrivProgram(env, "afvis.sh", "#!/bin/sh\nexit 3\n"));
    kvist::ScriptetSvarer afvist;
    EXPECT_FALSE(kvist::SendEmail("Emne", QString(), {pdf}, {"a@b.dk"}, afvist));
    ASSERT_EQ(afvist.beskeder().size(), 1);
    EXPECT_TRUE(afvist.beskeder()[0].startsWith("E-mailen blev ikke afsendt. Dette kan skyldes at:\r\n"));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "Faktura.eml"));

    // A missing attachment stops before anything is handed over or written, mail program or not.
    for (const QString& program : {env.root() + "afvis.sh", env.root() + "findes-ikke"}) {
        kvist::SaetMailProgram(program);
        kvist::ScriptetSvarer mangler;
        EXPECT_FALSE(kvist::SendEmail("Emne", QString(), {env.root() + "væk.pdf"}, {}, mangler));
        EXPECT_EQ(mangler.beskeder(),
                  QStringList{
                      "MAPI forsendelsen mislykkedes, da den vedhæftede fil ikke kunne findes. Tjek at filen "
                      "er placeret som angivet og at filnavnet er gyldigt."});
        EXPECT_FALSE(QFileInfo::exists(env.root() + "væk.eml"));
    }

    // Without attachments and without a mail program the file goes to the documents folder,
    // named after the subject.
    kvist::SaetMailProgram(env.root() + "findes-ikke");
    EXPECT_EQ(kvist::EmlFilnavn(QStringLiteral("Rykker: 1/2"), {}).section(u'/', -1),
              QStringLiteral("Rykker 12.eml"));
    EXPECT_EQ(kvist::EmlFilnavn(QString(), {}).section(u'/', -1), QStringLiteral("E-mail.eml"));
}

// The collection file goes to the lawyer with its subject and the sender's name and address, and
// only to an address with an "@" after its first character.
TEST(MailTest, TheCollectionFileIsMailedToAValidAddressOnly) {
    kvist::test::TempEnvironment env;
    MailMiljoe miljoe;
    const QString log = env.root() + "args.log";
    skrivProgram(env, "bin/xdg-email", "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + log.toUtf8() + "\"\n");
    miljoe.kunSti(env.root() + "bin");
    const QString fil = env.writeFile("Inkassofil.txt", "10\r\n");
    kvist::ScriptetSvarer svarer;
    EXPECT_FALSE(kvist::SendInkassofil(fil, "@advokat.dk", "Kvist", {}, svarer));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_FALSE(kvist::InkassoAdresseGyldig("advokat.dk"));
    EXPECT_TRUE(kvist::SendInkassofil(fil, "a@advokat.dk", "Kvist 2024", {"Kvist & Co ApS", "Vej 1"}, svarer));
    EXPECT_TRUE(svarer.beskeder().isEmpty());
    EXPECT_EQ(QString::fromUtf8(kvist::test::laesFil(log)).split(QChar(0), Qt::SkipEmptyParts),
              (QStringList{"--utf8", "--subject", "Inkassofil", "--body",
                           "Inkassosager fra:\rKvist 2024\rKvist & Co ApS\r\nVej 1", "--attach", fil, "a@advokat.dk"}));
}

// "Send at once" with a mail server in the settings: the message goes out through SMTP without the
// mail program, with the password from the password store; the password is never part of a message.
TEST(MailTest, SentAtOnceThroughTheMailServerOfTheSettings) {
    kvist::test::TempEnvironment env;
    MailMiljoe miljoe;
    const QString log = env.root() + "smtp.log";
    const QString args = env.root() + "args.log";
    skrivProgram(env, "bin/xdg-email", "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + args.toUtf8() + "\"\n");
    miljoe.kunSti(env.root() + "bin");
    const QString kode = QStringLiteral("hemmelig-Æ9");
    SmtpProever server(log, kode);
    ASSERT_FALSE(server.port().isEmpty());
    kvist::THukommelsesLager lager;
    lager.Gem(QString::fromLatin1(kvist::SmtpAdgangskodeNavn), kode);
    kvist::SaetMailAdgangskodeLager(&lager);
    kvist::TRegIni& reg = kvist::RegIni();
    reg.writeBool("Start", "AutoEmail", true);
    reg.writeString("Start", "SmtpServer", "127.0.0.1");
    reg.writeString("Start", "SmtpPort", server.port());
    reg.writeString("Start", "SmtpBruger", "kvist");
    reg.writeString("Start", "SmtpAfsender", "bogholder@kvist.dk");
    const QString pdf = env.writeFile("Faktura 7.pdf", "%PDF-1.4 syv");

    // One recipient: named as To. Three: none of them in the headers, each its own RCPT.
    kvist::ScriptetSvarer svarer;
    EXPECT_TRUE(kvist::SendEmailTekst("Faktura 7", "Hej<br>Kvist", "kunde@eksempel.dk", pdf, svarer));
    EXPECT_TRUE(kvist::SendEmailTekst("Nyhedsbrev", "Nyt", "a@eksempel.dk;b@eksempel.dk,c@eksempel.dk", "", svarer));
    EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join("|").toStdString();
    EXPECT_FALSE(QFileInfo::exists(args)); // the mail program was not asked
    const QList<QJsonObject> b = SmtpBeskeder(log);
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0]["login"].toString(), "kvist");
    EXPECT_EQ(b[0]["from"].toString(), "<bogholder@kvist.dk>");
    EXPECT_EQ(b[0]["rcpt"].toArray(), (QJsonArray{"<kunde@eksempel.dk>"}));
    const QString fil = env.writeFile("1.eml", b[0]["data"].toString().toLatin1());
    const QJsonObject m = LaesEmlMedPython(fil);
    EXPECT_EQ(m["to"].toString(), "kunde@eksempel.dk");
    EXPECT_EQ(m["subject"].toString(), "Faktura 7");
    EXPECT_EQ(m["body"].toString(), "Hej\r\nKvist");
    ASSERT_EQ(m["attachments"].toArray().size(), 1);
    EXPECT_EQ(m["attachments"].toArray()[0].toObject()["sha"].toString(), sha256("%PDF-1.4 syv"));
    EXPECT_FALSE(b[0]["data"].toString().contains("X-Unsent"));
    EXPECT_EQ(b[1]["rcpt"].toArray(), (QJsonArray{"<a@eksempel.dk>", "<b@eksempel.dk>", "<c@eksempel.dk>"}));
    EXPECT_FALSE(b[1]["data"].toString().contains("eksempel.dk"));
    EXPECT_TRUE(b[1]["data"].toString().contains("To: undisclosed-recipients:;"));

    // A password the server refuses, and a store that does not answer: not sent, a Danish message
    // naming what failed, and the password nowhere in it.
    lager.Gem(QString::fromLatin1(kvist::SmtpAdgangskodeNavn), "forkert-kode");
    kvist::ScriptetSvarer afvist;
    EXPECT_FALSE(kvist::SendEmailTekst("Emne", "Tekst", "kunde@eksempel.dk", "", afvist));
    ASSERT_EQ(afvist.beskeder().size(), 1);
    EXPECT_TRUE(afvist.beskeder()[0].startsWith("E-mailen blev ikke afsendt."));
    EXPECT_TRUE(afvist.beskeder()[0].endsWith("Mailserveren 127.0.0.1 afviste brugernavnet eller adgangskoden."));
    lager.SvarerIkke = true;
    kvist::ScriptetSvarer ingenKode;
    EXPECT_EQ(kvist::AfsendEmail("Emne", "Tekst", {"kunde@eksempel.dk"}, {}, ingenKode).Fejl,
              "Adgangskoden til mailserveren kunne ikke hentes fra nøgleringen.");
    for (const QString& besked : afvist.beskeder() + ingenKode.beskeder()) {
        EXPECT_FALSE(besked.contains("forkert-kode"));
        EXPECT_FALSE(besked.contains(kode));
    }
    EXPECT_EQ(SmtpBeskeder(log).size(), 2);
    EXPECT_FALSE(kvist::test::laesFil(env.settingsFile()).contains("forkert"));

    // Without recipients, or without a server, the message is shown in the mail program instead.
    kvist::ScriptetSvarer vist;
    EXPECT_TRUE(kvist::SendEmailTekst("Emne", "Tekst", "", "", vist));
    EXPECT_TRUE(QFileInfo::exists(args));
    QFile::remove(args);
    reg.writeString("Start", "SmtpServer", "");
    EXPECT_TRUE(kvist::SendEmailTekst("Emne", "Tekst", "kunde@eksempel.dk", "", vist));
    EXPECT_TRUE(QFileInfo::exists(args));
    EXPECT_EQ(SmtpBeskeder(log).size(), 2);
}
