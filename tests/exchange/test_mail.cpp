#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "common/fixture.h"
#include "common/qt_print.h"
#include "exchange/collection_mail.h"
#include "exchange/mail.h"
#include "foundation/message_box.h"

namespace {

// The mail program and the PATH as they were, put back after the test.
class MailMiljoe {
public:
    MailMiljoe() : m_program(kvist::SaetMailProgram(QString())), m_sti(qgetenv("PATH")) {}
    ~MailMiljoe() {
        kvist::SaetMailProgram(m_program);
        qputenv("PATH", m_sti);
    }
    MailMiljoe(const MailMiljoe&) = delete;
    MailMiljoe& operator=(const MailMiljoe&) = delete;

    // A PATH that holds only the given folder.
    void kunSti(const QString& mappe) { qputenv("PATH", QFile::encodeName(mappe)); }

private:
    QString m_program;
    QByteArray m_sti;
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

} // namespace

TEST(MailTest, AFakeMailProgramOnThePathGetsEveryTextAsOneArgument) {
    kvist::test::TempEnvironment env;
    MailMiljoe miljoe;
    const QString log = env.root() + "args.log";
    // The stand-in notes its arguments, one a line; a subject that a shell would run stays text.
    skrivProgram(env, "bin/xdg-email", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + log.toUtf8() + "\"\n");
    miljoe.kunSti(env.root() + "bin");
    const QString pdf = env.writeFile("Faktura 1043.pdf", "%PDF-1.4 fake");
    const QString emne = QStringLiteral("Faktura 1043 $(touch ") + env.root() + "fanget) `id`";
    kvist::ScriptetSvarer svarer;
    EXPECT_TRUE(
        kvist::SendEmail(emne, QStringLiteral("Hej Søren"), {pdf}, {" kunde@eksempel.dk ", "-x"}, svarer));
    EXPECT_TRUE(svarer.beskeder().isEmpty());
    EXPECT_EQ(QString::fromUtf8(kvist::test::laesFil(log)).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"--utf8", "--subject", emne, "--body", "Hej Søren", "--attach", pdf,
                           "kunde@eksempel.dk"}));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "fanget"));
    EXPECT_FALSE(QFileInfo::exists(env.root() + "Faktura 1043.eml"));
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
    EXPECT_FALSE(kvist::SendEmail(emne, tekst, {pdf, xml},
                                  {"kunde@eksempel.dk", "anden@eksempel.dk\r\nBcc: x@y.z"}, svarer));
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
    // An address with a line break is left out: it never becomes a header of its own.
    EXPECT_EQ(m["to"].toString(), "kunde@eksempel.dk");
    EXPECT_EQ(m["bcc"].toString(), "");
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
