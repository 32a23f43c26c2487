// The names table: every kind of group and saved name the user gives, checked by one rule.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

#include "common/fixture.h"
#include "foundation/message_box.h"
#include "foundation/user_names.h"

using namespace kvist;

namespace {

const std::vector<Navneart> kAlleArter = {Navneart::Kassekladde, Navneart::Soegning,   Navneart::Oversigt,
                                          Navneart::Import,      Navneart::Varegruppe, Navneart::Kortgruppe,
                                          Navneart::Sagsgruppe,  Navneart::Aktivitetstype};

} // namespace

// What every kind shares: blanks at the ends are taken off, blanks alone, control characters and
// characters outside Windows-1252 are refused naming them, and a name there already is found
// whatever its letter case: asked about where the kind replaces, refused where it is a group. A
// rename may keep its own name in other letter case.
TEST(NavnetabelTest, EveryKindTrimsRefusesWhatItsFileCannotHoldAndFindsANameWhateverItsCase) {
    test::TempEnvironment env;
    for (const Navneart art : kAlleArter) {
        const TNavneregel& r = Navneregel(art);
        SCOPED_TRACE(r.hvad.toStdString());
        EXPECT_EQ(r.art, art);
        const QString mappe = env.dataFolder();

        TNavnetjek t = TjekNavn(art, QStringLiteral("  Kasse  "), {QStringLiteral("Bank")}, {}, mappe);
        EXPECT_EQ(t.navn, "Kasse");
        EXPECT_EQ(t.fejl, "");
        EXPECT_EQ(t.findes, "");

        EXPECT_EQ(TjekNavn(art, QStringLiteral("   "), {}, {}, mappe).fejl, r.hvad + " skal indeholde andet end mellemrum.");
        EXPECT_EQ(TjekNavn(art, QString::fromUtf8("\u0141gruppe"), {}, {}, mappe).fejl,
                  r.hvad + QString::fromUtf8(" må ikke indeholde tegnet \"\u0141\", som Kvistborgs filer ikke kan gemme."));
        EXPECT_EQ(TjekNavn(art, QString::fromUtf8("Smil \U0001F600"), {}, {}, mappe).fejl,
                  r.hvad + QString::fromUtf8(" må ikke indeholde tegnet \"\U0001F600\", som Kvistborgs filer ikke kan gemme."));
        EXPECT_EQ(TjekNavn(art, QStringLiteral("a\tb"), {}, {}, mappe).fejl,
                  r.hvad + " må ikke indeholde styretegnet med koden 9.");
        // The code page's own letters and signs are held.
        EXPECT_EQ(TjekNavn(art, QString::fromUtf8("Æblegård € 5%"), {}, {}, mappe).fejl, "");

        t = TjekNavn(art, QStringLiteral("BANK "), {QStringLiteral("Kasse"), QStringLiteral("Bank")}, {}, mappe);
        EXPECT_EQ(t.navn, "BANK");
        EXPECT_EQ(t.findes, "Bank");
        EXPECT_EQ(t.fejl, r.spoerg ? QString() : txt::Udfyld(r.findesTekst, {QStringLiteral("BANK")}));
        t = TjekNavn(art, QStringLiteral("BANK"), {QStringLiteral("Bank")}, QStringLiteral("Bank"), mappe);
        EXPECT_EQ(t.fejl, "") << "its own name in other letter case";
        EXPECT_EQ(t.findes, "");

        // No name: a group is told it needs one; a saved name stops as at "Annuller".
        EXPECT_EQ(TjekNavn(art, QString(), {}, {}, mappe).fejl, r.udenTekst);

        for (const QString& fast : r.reserverede) {
            t = TjekNavn(art, fast.toUpper(), {}, {}, mappe);
            EXPECT_FALSE(t.fejl.isEmpty()) << fast.toStdString();
            EXPECT_EQ(t.findes, fast);
        }
    }
}

// Each kind's own rule: the characters its file cannot keep in a name, what a name may not begin
// with, its length and the names the program's own nodes have.
TEST(NavnetabelTest, EachKindsOwnCharactersLengthAndReservedNames) {
    test::TempEnvironment env;
    struct Sag {
        Navneart art;
        QString navn;
        QString fejl;
    };
    const QString lang(256, u'x');
    const std::vector<Sag> sager = {
        {Navneart::Soegning, "a=b", "Søgningens navn må ikke indeholde tegnet \"=\"."},
        {Navneart::Oversigt, "Drift=2024", "Oversigtens navn må ikke indeholde tegnet \"=\"."},
        {Navneart::Import, "Leje=2", "Importens navn må ikke indeholde tegnet \"=\"."},
        {Navneart::Import, " [Bank", "Importens navn må ikke begynde med tegnet \"[\"."},
        {Navneart::Kortgruppe, "Kun]der", "Gruppenavnet må ikke indeholde tegnet \"]\"."},
        {Navneart::Kassekladde, "a/b", "Skabelonen kunne ikke gemmes, specialtegn er ikke tilladt!"},
        {Navneart::Kassekladde, "a:b", "Skabelonen kunne ikke gemmes, specialtegn er ikke tilladt!"},
        {Navneart::Kassekladde, ".skjult", "Kassekladdens navn må ikke begynde med tegnet \".\"."},
        {Navneart::Kassekladde, "a=b", ""},
        {Navneart::Varegruppe, "a=b, \"c\"", ""},
        {Navneart::Soegning, lang, "Søgningens navn må højst have 255 tegn, men har 256."},
        {Navneart::Varegruppe, lang.left(255), ""},
        {Navneart::Kassekladde, QString(300, u'k'), "Kassekladdens navn er for langt: det fylder 300 byte, men må højst "
                                                    "fylde %1 byte (et bogstav fylder 1 byte, æ, ø og å fylder 2)."},
        {Navneart::Sagsgruppe, QString::fromUtf8("søgeresultat"), "Gruppen \"søgeresultat\" findes allerede."},
        {Navneart::Sagsgruppe, "SAGER", "Gruppen \"SAGER\" findes allerede."},
        {Navneart::Varegruppe, "varer", "Gruppen \"varer\" findes allerede."},
        {Navneart::Varegruppe, "Med reserverede", "Gruppen \"Med reserverede\" findes allerede."},
        {Navneart::Kortgruppe, "debitorer", "Gruppenavnet debitorer er allerede i brug. "},
        {Navneart::Aktivitetstype, "fakturerbare", "Aktivitetstypen \"fakturerbare\" findes allerede."},
        {Navneart::Kassekladde, "standard", "Kassekladdens navn kan ikke være \"Standard\", som Kvistborg selv bruger."},
        {Navneart::Varegruppe, "", "Gruppen skal have et navn"},
        {Navneart::Aktivitetstype, "", "Aktivitetstypen skal have et navn."},
        {Navneart::Soegning, "", ""},
    };
    const QString mappe = env.dataFolder();
    const long navnHoejst = ::pathconf(QFile::encodeName(mappe).constData(), _PC_NAME_MAX);
    for (const Sag& s : sager) {
        SCOPED_TRACE((Navneregel(s.art).hvad + ": " + s.navn.left(20)).toStdString());
        EXPECT_EQ(TjekNavn(s.art, s.navn, {}, {}, mappe).fejl,
                  s.fejl.contains(u'%') ? s.fejl.arg(navnHoejst - 4) : s.fejl);
    }
}

// The question before a saved name is replaced says which, defaults to "Nej", and "Ja" gives the
// name there in its own spelling; "Nej" gives nothing. A fault is told and gives nothing.
TEST(NavnetabelTest, NavnTilGemAsksBeforeReplacingAndTellsAFault) {
    const QStringList navne = {QStringLiteral("Bank"), QStringLiteral("Status")};
    for (const int svar : {IDNO, IDYES}) {
        ScriptetSvarer s;
        s.svar(svar);
        const std::optional<QString> gem =
            NavnTilGem(Navneart::Oversigt, QStringLiteral("STATUS"), navne, {}, QStringLiteral("Gem"), s);
        EXPECT_EQ(gem, svar == IDYES ? std::optional<QString>(QStringLiteral("Status")) : std::nullopt);
        ASSERT_EQ(s.spurgt().size(), 1u);
        EXPECT_EQ(s.spurgt()[0].tekst,
                  "Der findes allerede en oversigt med navnet \"Status\". Ønsker du at overskrive den?");
        EXPECT_EQ(s.spurgt()[0].flag & MB_DEFBUTTON2, unsigned(MB_DEFBUTTON2));
    }
    ScriptetSvarer s;
    EXPECT_EQ(NavnTilGem(Navneart::Oversigt, QStringLiteral(" Ny "), navne, {}, QStringLiteral("Gem"), s), "Ny");
    EXPECT_EQ(NavnTilGem(Navneart::Oversigt, QStringLiteral("a=b"), navne, {}, QStringLiteral("Gem"), s), std::nullopt);
    EXPECT_EQ(s.beskeder(), QStringList{"Oversigtens navn må ikke indeholde tegnet \"=\"."});
}

// A group typed in an editor's field: one of the set's whatever its letter case is that group in
// its own spelling; another is a new group by the table; none is none.
TEST(NavnetabelTest, AGroupTypedInAFieldIsTheSetsWhateverItsCaseOrANewOneByTheTable) {
    const QStringList grupper = {QStringLiteral("Jern"), QStringLiteral("Frugt")};
    ScriptetSvarer s;
    EXPECT_EQ(GruppeIFelt(Navneart::Varegruppe, QString(), grupper, "Fejl", s), QString());
    EXPECT_EQ(GruppeIFelt(Navneart::Varegruppe, QStringLiteral("jern "), grupper, "Fejl", s), "Jern");
    EXPECT_EQ(GruppeIFelt(Navneart::Varegruppe, QStringLiteral(" Træ"), grupper, "Fejl", s), QString::fromUtf8("Træ"));
    EXPECT_TRUE(s.beskeder().isEmpty());
    EXPECT_EQ(GruppeIFelt(Navneart::Sagsgruppe, QString::fromUtf8("Søgeresultat"), grupper, "Fejl", s), std::nullopt);
    EXPECT_EQ(GruppeIFelt(Navneart::Varegruppe, QStringLiteral("   "), grupper, "Fejl", s), std::nullopt);
    EXPECT_EQ(GruppeIFelt(Navneart::Varegruppe, QString::fromUtf8("\u0141gruppe"), grupper, "Fejl", s), std::nullopt);
    EXPECT_EQ(s.beskeder(),
              (QStringList{QString::fromUtf8("Gruppen \"Søgeresultat\" findes allerede."),
                           "Varegruppens navn skal indeholde andet end mellemrum.",
                           QString::fromUtf8("Varegruppens navn må ikke indeholde tegnet \"\u0141\", som Kvistborgs "
                                             "filer ikke kan gemme.")}));
}

// A field's text: the first character the files cannot hold is named, a pair of surrogates whole.
TEST(NavnetabelTest, AFieldsTextNamesTheFirstCharacterTheFilesCannotHold) {
    EXPECT_EQ(TegnUdenforTegnsaet(QString::fromUtf8("Æble € – “citat” ÿ")), "");
    EXPECT_EQ(TegnUdenforTegnsaet(QString::fromUtf8("a\u0143b\u0141")), QString::fromUtf8("\u0143"));
    EXPECT_EQ(TegnUdenforTegnsaet(QString::fromUtf8("x\U0001F600")), QString::fromUtf8("\U0001F600"));
    EXPECT_EQ(FeltTegnFejl(QStringLiteral("Feltet \"Varenr.\""), QString::fromUtf8("\u01411")),
              QString::fromUtf8("Feltet \"Varenr.\" må ikke indeholde tegnet \"\u0141\", som Kvistborgs filer ikke "
                                "kan gemme."));
    EXPECT_EQ(FeltTegnFejl(QStringLiteral("Feltet \"Varenr.\""), QStringLiteral("A1")), "");
}
