// The README's two lists against the program: every command it quotes ("Name...") is a text of the
// program, spelt as the menu spells it, and the list of what the program does not do names no
// command the program has.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString readmeTekst(const QString& fil) {
    QFile f(fil);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The source files' text, one string.
QString readmeKilden() {
    QString alt;
    QDirIterator it(QStringLiteral(KVIST_SOURCE_DIR), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        alt += readmeTekst(it.next());
    return alt;
}

// The section under the heading, up to the next heading.
QString readmeAfsnit(const QString& readme, const QString& overskrift) {
    const qsizetype start = readme.indexOf(QStringLiteral("## ") + overskrift);
    if (start < 0) return {};
    const qsizetype slut = readme.indexOf(QStringLiteral("\n## "), start + 3);
    return readme.mid(start, slut < 0 ? -1 : slut - start);
}

// The commands quoted in a text: "..." ending in three dots, a line break inside taken as a blank.
QStringList readmeKommandoer(QString tekst) {
    tekst.replace(QRegularExpression(QStringLiteral("\\s*\\n\\s*")), QStringLiteral(" "));
    // "Name..." with the dots right after the name ("EP: ..." is no command).
    static const QRegularExpression citat(QStringLiteral("\"([^\"]{1,60}[^\\s.]\\.\\.\\.)\""));
    QStringList ud;
    for (auto m = citat.globalMatch(tekst); m.hasNext();)
        ud << m.next().captured(1);
    ud.removeDuplicates();
    return ud;
}

} // namespace

TEST(ReadmeTest, QuotedCommandsAreTheProgramsOwnAndTheGapsAreRealGaps) {
    const QString readme = readmeTekst(QStringLiteral(KVIST_SOURCE_DIR "/../README.md"));
    ASSERT_FALSE(readme.isEmpty());
    const QString kilde = readmeKilden();
    ASSERT_FALSE(kilde.isEmpty());
    const QString goer = readmeAfsnit(readme, QStringLiteral("Det gør programmet i dag"));
    const QString goerIkke = readmeAfsnit(readme, QStringLiteral("Det gør programmet ikke"));
    ASSERT_FALSE(goer.isEmpty());
    ASSERT_FALSE(goerIkke.isEmpty());
    // A command the program has is in its source as a text ("&" marks a menu's access key).
    const auto findes = [&](const QString& k) {
        if (kilde.contains(QLatin1Char('"') + k + QLatin1Char('"'))) return true;
        for (qsizetype i = 0; i < k.size(); ++i)
            if (kilde.contains(QLatin1Char('"') + k.left(i) + QLatin1Char('&') + k.mid(i) + QLatin1Char('"')))
                return true;
        return false;
    };
    const QStringList kommandoer = readmeKommandoer(goer);
    EXPECT_GT(kommandoer.size(), 10);
    for (const QString& k : kommandoer)
        EXPECT_TRUE(findes(k)) << "README nævner \"" << k.toStdString() << "\", som programmet ikke har";
    // A gap that names a command begins with it ("- \"Name...\" ...").
    static const QRegularExpression mangler(QStringLiteral("\n- \"([^\"]{2,60}\\.\\.\\.)\""));
    for (auto m = mangler.globalMatch(goerIkke); m.hasNext();) {
        const QString k = m.next().captured(1);
        EXPECT_FALSE(findes(k)) << "README siger, at programmet ikke har \"" << k.toStdString() << "\"";
    }
    // The list of gaps starts with what it is, not with how the program was once built.
    EXPECT_FALSE(goerIkke.contains(QStringLiteral("slået fra"))) << goerIkke.left(200).toStdString();
}
