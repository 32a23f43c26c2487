// What engine code and the main window may not do: the engine shows nothing and keeps no set in
// program-wide state; the main window asks the page shown instead of switching on page numbers.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString kSrc = QStringLiteral(KVIST_SOURCE_DIR "/");

bool ErVinduekode(const QString& sti) {
    return sti.startsWith(QLatin1String("app/")) || sti.startsWith(QLatin1String("platform/gui/")) ||
           sti.contains(QLatin1String("/forms/")) || sti.contains(QLatin1String("/controls/"));
}

// The code of every file below src/ (comments removed: they may name what the code may not use).
std::map<QString, QString> Kildefiler() {
    std::map<QString, QString> filer;
    QDirIterator it(kSrc, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    static const QRegularExpression kommentar(QStringLiteral("//[^\n]*"));
    while (it.hasNext()) {
        const QString fil = it.next();
        QFile f(fil);
        if (f.open(QIODevice::ReadOnly))
            filer[fil.mid(kSrc.size())] = QString::fromUtf8(f.readAll()).remove(kommentar);
    }
    return filer;
}

// The faults of the engine rules in one file.
QStringList MotorFejl(const QString& sti, const QString& kode) {
    if (ErVinduekode(sti)) return {};
    static const QRegularExpression boks(
        QStringLiteral(R"(\b(VisBesked|ShowMessageBoxXL|ShowIndBoks|QMessageBox|QInputDialog)\b)"));
    static const QRegularExpression egenskaber(QStringLiteral(R"((?<![\w.>])egenskaber\(\))"));
    QStringList fejl;
    if (const auto m = boks.match(kode); m.hasMatch())
        fejl << QStringLiteral("%1: viser selv en boks (%2)").arg(sti, m.captured(1));
    if (egenskaber.match(kode).hasMatch())
        fejl << QStringLiteral("%1: læser regnskabets egenskaber fra en global").arg(sti);
    return fejl;
}

// The faults of the frame rule in one file of the main window.
QStringList RammeFejl(const QString& sti, const QString& kode) {
    if (!sti.startsWith(QLatin1String("shell/forms/frm_kvist"))) return {};
    static const QRegularExpression sideSwitch(
        QStringLiteral(R"(\bcase\s+[0-9]\s*:|AktivSide\(?\)?\s*[=!]=\s*[0-9]|\bside\s*[=!]=\s*[0-9])"));
    if (const auto m = sideSwitch.match(kode); m.hasMatch())
        return {QStringLiteral("%1: vælger efter sidenummer (%2)").arg(sti, m.captured(0))};
    return {};
}

// Texts are inline functions in one namespace: one name given two different texts in two files
// links as whichever the linker meets first, so a page would show another page's wording.
QStringList TekstFejl(const std::map<QString, QString>& filer) {
    static const QRegularExpression tekst(QStringLiteral(R"(KVIST_TEKST\(\s*(\w+)\s*,\s*("(?:[^"\\]|\\.)*"))"));
    std::map<QString, std::pair<QString, QString>> set; // name -> (text, file)
    QStringList fejl;
    for (const auto& [sti, kode] : filer) {
        for (auto it = tekst.globalMatch(kode); it.hasNext();) {
            const auto m = it.next();
            const auto [plads, ny] = set.try_emplace(m.captured(1), m.captured(2), sti);
            if (!ny && plads->second.first != m.captured(2))
                fejl << QStringLiteral("%1: teksten %2 er også %3 i %4")
                            .arg(sti, m.captured(1), plads->second.first, plads->second.second);
        }
    }
    return fejl;
}

TEST(EngineRulesTest, CheckersFindEveryKindOfFault) {
    struct Tilfaelde {
        const char* navn;
        const char* sti;
        const char* kode;
        int fejl;
    };
    const Tilfaelde tilfaelde[] = {
        {"engine asks through its answerer", "ledger/a.cpp", "svarer.Besked(t, f, MB_OK);", 0},
        {"engine shows a box", "ledger/a.cpp", "VisBesked(t, f, MB_OK);", 1},
        {"engine asks for text", "sets/a.cpp", "QInputDialog::getText(nullptr);", 1},
        {"engine reads the global properties", "ledger/a.cpp", "const auto& e = egenskaber();", 1},
        {"a member called egenskaber is fine", "ledger/a.cpp", "k.egenskaber(); r->egenskaber();", 0},
        {"a form shows boxes", "ledger/forms/frm_x.cpp", "VisBesked(t, f, MB_OK);", 0},
        {"the frame switches on pages", "shell/forms/frm_kvist.cpp", "switch (s) { case 4: break; }", 1},
        {"the frame compares the page shown", "shell/forms/frm_kvist_sider.cpp", "if (AktivSide() == 1) {}", 1},
        {"the frame asks the page", "shell/forms/frm_kvist.cpp", "AktuelSide()->StartFokus();", 0},
    };
    for (const Tilfaelde& t : tilfaelde) {
        const QString sti = QString::fromLatin1(t.sti), kode = QString::fromLatin1(t.kode);
        EXPECT_EQ(MotorFejl(sti, kode).size() + RammeFejl(sti, kode).size(), size_t(t.fejl)) << t.navn;
    }
    // One text name in two files: the same text is harmless, a different one is a fault.
    const auto a = QStringLiteral("KVIST_TEKST(EnMarkeret, \"1 %s %s\")");
    EXPECT_TRUE(TekstFejl({{"x/a_texts.h", a}, {"y/b_texts.h", a}}).isEmpty());
    EXPECT_EQ(TekstFejl({{"x/a_texts.h", a}, {"y/b_texts.h", QStringLiteral("KVIST_TEKST(EnMarkeret, \"1 markeret %s\")")}})
                  .size(),
              1);
}

TEST(EngineRulesTest, SourceTreeKeepsThem) {
    const auto filer = Kildefiler();
    ASSERT_GT(filer.size(), 50u) << "kildetræet blev ikke fundet: " << KVIST_SOURCE_DIR;
    QStringList fejl;
    for (const auto& [sti, kode] : filer) fejl << MotorFejl(sti, kode) << RammeFejl(sti, kode);
    fejl << TekstFejl(filer);
    EXPECT_TRUE(fejl.isEmpty()) << fejl.join(u'\n').toStdString();
}

} // namespace
