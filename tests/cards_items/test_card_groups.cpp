// The card groups of a set's "ini.dat" that sum on a collective account.
#include <gtest/gtest.h>

#include "cards_items/card_groups.h"
#include "foundation/ini_text.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kvist;

TEST(GruppeMedSamlekontoTest, TheFirstGroupOfTheKindInFileOrder) {
    TIniStrList ini;
    ini.SetText(QString::fromUtf8("[Generelt]\r\nSamlekonto=55200\r\n\r\n"
                                  "[DebGrp\\Kunder]\r\nType=D\r\nSamlekonto=55200\r\n\r\n"
                                  "[debgrp\\EU-kunder]\r\nType=D\r\nSamlekonto=55200\r\n\r\n"
                                  "[DebGrp\\Kontant]\r\nType=D\r\n\r\n"
                                  "[KredGrp\\Leverandører]\r\nType=K\r\nSamlekonto=63100\r\n\r\n"
                                  "[GenGrp\\Nyhedsbrev]\r\nSamlekonto=63100\r\n"));
    struct Sag {
        const char* konto;
        int art;
        const char* gruppe; // nullptr: none
    };
    const Sag sager[] = {
        {"55200", SamlegruppeDebitor, "Kunder"},
        {"0", SamlegruppeDebitor, "Kontant"}, // no account of its own reads as "0"
        {"63100", SamlegruppeKreditor, "Leverandører"},
        {"55200", SamlegruppeKreditor, nullptr},
        {"63100", SamlegruppeDebitor, nullptr}, // a general group has no collective account
        {"5520", SamlegruppeDebitor, nullptr},  // exactly the text
        {"55200", 0, nullptr},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(std::string(s.konto) + " " + std::to_string(s.art));
        QString navn = QStringLiteral("før");
        EXPECT_EQ(GruppeMedSamlekonto(ini, QString::fromLatin1(s.konto), s.art, navn), s.gruppe != nullptr);
        EXPECT_EQ(navn, s.gruppe ? QString::fromUtf8(s.gruppe) : QStringLiteral("før"));
    }
}

// A renumbered account: the debtor and creditor groups that summed on it sum on the new number,
// every other line of the file stays byte for byte.
TEST(FlytSamlekontoTest, GroupsFollowTheNewNumberInTheFileBytes) {
    const QString foer = QString::fromUtf8("[Generelt]\r\nSamlekonto=55200\r\n\r\n"
                                           "[DebGrp\\Kunder]\r\nType=D\r\nSamlekonto=55200\r\nKredit=8\r\n\r\n"
                                           "[debgrp\\EU-kunder]\r\nSamlekonto=55200\r\n\r\n"
                                           "[DebGrp\\Ansatte]\r\nSamlekonto=552000\r\n\r\n"
                                           "[KredGrp\\Leverandører]\r\nSamlekonto=55200\r\n\r\n"
                                           "[KredGrp\\Øvrige]\r\nSamlekonto=63100\r\n\r\n"
                                           "[GenGrp\\Nyhedsbrev]\r\nSamlekonto=55200\r\n");
    const QString efter = QString::fromUtf8("[Generelt]\r\nSamlekonto=55200\r\n\r\n"
                                            "[DebGrp\\Kunder]\r\nType=D\r\nSamlekonto=55300\r\nKredit=8\r\n\r\n"
                                            "[debgrp\\EU-kunder]\r\nSamlekonto=55300\r\n\r\n"
                                            "[DebGrp\\Ansatte]\r\nSamlekonto=552000\r\n\r\n"
                                            "[KredGrp\\Leverandører]\r\nSamlekonto=55300\r\n\r\n"
                                            "[KredGrp\\Øvrige]\r\nSamlekonto=63100\r\n\r\n"
                                            "[GenGrp\\Nyhedsbrev]\r\nSamlekonto=55200\r\n");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fil = dir.filePath(QStringLiteral("ini.dat"));

    TIniStrList ini;
    ini.SetText(foer);
    ASSERT_TRUE(FlytSamlekonto(ini, QStringLiteral("55200"), QStringLiteral("55300")));
    EXPECT_TRUE(ini.Modified);
    ini.SaveToFile(fil);
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), efter.toLatin1()); // æøå are the same bytes in Windows-1252

    // Nothing sums on the old number any more, and an unused number changes nothing.
    EXPECT_FALSE(FlytSamlekonto(ini, QStringLiteral("55200"), QStringLiteral("55400")));
    EXPECT_FALSE(ini.Modified);
    EXPECT_EQ(ini.Text(), efter);
}
