// The layers of src/ and what may include what. A folder includes only itself and the folders
// below it; engine code (outside forms/, controls/ and platform/gui/) includes no window code.
// The circle checker finds modules (a .cpp with its .h) of a folder that include each other,
// directly or round a circle of several.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// Lowest first. app/ is the program's entry and may include anything.
const QStringList& Lag() {
    // A folder's place in this list is its rank: sets is 2 and ledger 3, so ledger may include
    // sets but not the other way round. A new folder below src/ must be entered here at its right
    // height, or each of its files is reported as lying in an unknown folder.
    static const QStringList lag{QStringLiteral("foundation"),    QStringLiteral("platform"),
                                 QStringLiteral("sets"),          QStringLiteral("ledger"),
                                 QStringLiteral("cards_items"),   QStringLiteral("documents"),
                                 QStringLiteral("layouts"),       QStringLiteral("reports"),
                                 QStringLiteral("exchange"),      QStringLiteral("cases_calendar"),
                                 QStringLiteral("lifecycle"),     QStringLiteral("shell"),
                                 QStringLiteral("app")};
    return lag;
}

// Takes the path of an including file or of an include's target, both relative to src/ with
// forward slashes.
bool LagErVinduekode(const QString& sti) {
    return sti.contains(QStringLiteral("/forms/")) || sti.contains(QStringLiteral("/controls/")) ||
           sti.startsWith(QStringLiteral("platform/gui/"));
}

// The faults of one file: its path below src/ and its text.
QStringList IncludeFejl(const QString& sti, const QString& tekst) {
    QStringList fejl;
    // The text before the first slash. A file lying directly in src/ gives its own name here,
    // which is no layer, and is reported too.
    const QString eget = sti.section(u'/', 0, 0);
    const int egetLag = Lag().indexOf(eget);
    // Returns before the includes are read: with rank -1 every known target would count as higher.
    if (egetLag < 0) return {sti + QStringLiteral(": ligger i en ukendt mappe")};
    // The backslash before the last quote keeps the raw string from ending there. With the
    // multiline option ^ matches at each line's start, not just the text's. Only blanks may stand
    // before the #, so an include behind // is not matched, nor is one in angle brackets or
    // without a folder.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"([a-z_]+)/([^"]+)\")"),
                                            QRegularExpression::MultilineOption);
    for (auto it = include.globalMatch(tekst); it.hasNext();) {
        const auto m = it.next();
        const QString mappe = m.captured(1);
        const QString maal = mappe + u'/' + m.captured(2);
        const int maalLag = Lag().indexOf(mappe);
        if (maalLag < 0) continue; // not a folder of src/
        // One include gives at most one fault, and the layer is judged first. From sets/a.cpp,
        // ledger/chart.h is rank 3 against 2 and is reported; foundation/controls/grid.h is rank 0
        // and passes, but is then caught as window code. app/ is exempt from the second rule
        // because its own files do not count as window code.
        if (maalLag > egetLag)
            fejl << QStringLiteral("%1: inkluderer %2 fra et højere lag").arg(sti, maal);
        else if (eget != QStringLiteral("app") && !LagErVinduekode(sti) && LagErVinduekode(maal))
            fejl << QStringLiteral("%1: motorkode inkluderer vinduet %2").arg(sti, maal);
    }
    return fejl;
}

QStringList TraeFejl(const std::map<QString, QString>& filer) {
    QStringList fejl;
    for (const auto& [sti, tekst] : filer) fejl << IncludeFejl(sti, tekst);
    return fejl;
}

// The module a file belongs to: its path without the extension. A split file's private header
// (x_parts.h) is part of x.
QString Modul(const QString& sti) {
    // ledger/view_parts.h becomes ledger/view. Without the cut, view.cpp including view_parts.h,
    // which includes view.h, would look like a circle of two modules.
    QString modul = sti.left(sti.lastIndexOf(u'.'));
    if (sti.endsWith(QStringLiteral(".h")) && modul.endsWith(QStringLiteral("_parts"))) modul.chop(6);
    return modul;
}

// The circles between modules: each group of two or more modules that reach one another through
// their #include "x/..." lines, its modules sorted and joined by " <-> ".
QStringList ModulCirkler(const std::map<QString, QString>& filer) {
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"([a-z_]+/[^"]+)\")"),
                                            QRegularExpression::MultilineOption);
    std::map<QString, std::set<QString>> kanter;
    // Enters every module before any edge is drawn, also those that include nothing. The next loop
    // can then tell by count() whether a target is in the tree, whatever order the files come in.
    for (const auto& [sti, tekst] : filer) kanter[Modul(sti)];
    for (const auto& [sti, tekst] : filer) {
        const QString fra = Modul(sti);
        for (auto it = include.globalMatch(tekst); it.hasNext();) {
            const QString til = Modul(it.next().captured(1));
            // A .cpp including its own header is no edge, and a header that is not among the files
            // (ledger/gone.h in the test below) is passed over.
            if (til != fra && kanter.count(til)) kanter[fra].insert(til);
        }
    }
    // Strongly connected components (Tarjan).
    std::map<QString, int> indeks, lav;
    // Modules visited but not yet assigned to a group. paaStak holds the same names for quick
    // lookup, so the two must change together.
    std::vector<QString> stak;
    std::set<QString> paaStak;
    int naeste = 0;
    QStringList cirkler;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const QString&)> besoeg = [&](const QString& v) {
        // indeks is the order of first visit; lav sinks towards the lowest index still on the
        // stack that v is found to reach.
        indeks[v] = lav[v] = naeste++;
        stak.push_back(v);
        paaStak.insert(v);
        for (const QString& w : kanter[v]) {
            if (!indeks.count(w)) {
                besoeg(w);
                lav[v] = std::min(lav[v], lav[w]);
            } else if (paaStak.count(w)) {
                // Only a module still on the stack leads back. One already visited but taken off
                // belongs to a finished group, and counting it would join groups that do not reach
                // each other.
                lav[v] = std::min(lav[v], indeks[w]);
            }
        }
        // A lower lav means v reaches a module visited earlier, which will collect it. For
        // a->b->c->a the indices are 0, 1, 2; c finds a and gets lav 0, which passes back to b,
        // and only a stays equal and takes all three off the stack.
        if (lav[v] != indeks[v]) return;
        QStringList gruppe;
        for (QString w; w != v;) {
            w = stak.back();
            stak.pop_back();
            paaStak.erase(w);
            gruppe << w;
        }
        // A group of one is a module in no circle, such as sets/d in the test, which includes a
        // but is not included back.
        if (gruppe.size() < 2) return;
        gruppe.sort();
        cirkler << gruppe.join(QStringLiteral(" <-> "));
    };
    // Starts again from each module not yet reached, since circles may lie in parts of the tree
    // with no edges between them.
    for (const auto& [modul, til] : kanter)
        if (!indeks.count(modul)) besoeg(modul);
    // Groups are finished in the order the search leaves them, so sorting gives a fixed list that
    // the tests can compare whole.
    cirkler.sort();
    return cirkler;
}

// Keys are relative to src/, as "ledger/a.cpp", the form in which includes are written; the layer
// and module lookups depend on that. A file that cannot be opened gets no entry.
std::map<QString, QString> KildeTrae() {
    std::map<QString, QString> filer;
    const QDir rod(QStringLiteral(KVIST_SOURCE_DIR));
    QDirIterator it(rod.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fil = it.next();
        QFile f(fil);
        if (f.open(QIODevice::ReadOnly)) filer[rod.relativeFilePath(fil)] = QString::fromUtf8(f.readAll());
    }
    return filer;
}

TEST(LayerIncludeTest, CheckerFindsEveryKindOfFault) {
    struct Tilfaelde {
        const char* navn;
        std::map<QString, QString> filer;
        int fejl;
    };
    // The included files need not exist: only the two paths are judged.
    const std::vector<Tilfaelde> tilfaelde{
        {"same layer and below", {{"ledger/a.cpp", "#include \"ledger/b.h\"\n#include \"sets/c.h\"\n"}}, 0},
        {"upward", {{"sets/a.cpp", "#include \"foundation/x.h\"\n  #include \"ledger/chart.h\"\n"}}, 1},
        {"far upward from the bottom", {{"foundation/a.h", "#include \"shell/x.h\"\n"}}, 1},
        {"engine includes a form", {{"ledger/a.cpp", "#include \"ledger/forms/frm_x.h\"\n"}}, 1},
        {"engine includes a control", {{"sets/a.cpp", "#include \"foundation/controls/grid.h\"\n"}}, 1},
        {"engine includes platform gui", {{"ledger/a.cpp", "#include \"platform/gui/naming.h\"\n"}}, 1},
        {"form includes forms below", {{"ledger/forms/a.cpp", "#include \"sets/forms/b.h\"\n"}}, 0},
        {"form includes a higher form", {{"sets/forms/a.cpp", "#include \"shell/forms/frm_kvist.h\"\n"}}, 1},
        {"app includes anything", {{"app/main.cpp", "#include \"shell/forms/frm_kvist.h\"\n"}}, 0},
        {"system headers ignored", {{"foundation/a.h", "#include <QString>\n#include \"ui_x.h\"\n"}}, 0},
        {"unknown folder", {{"misc/a.cpp", ""}}, 1},
    };
    for (const auto& t : tilfaelde) EXPECT_EQ(TraeFejl(t.filer).size(), t.fejl) << t.navn;
}

TEST(LayerIncludeTest, SourceTreeKeepsItsLayers) {
    const auto filer = KildeTrae();
    // An empty map has no faults, so with a wrong source path the test would pass without having
    // checked anything.
    ASSERT_GT(filer.size(), 50u) << "kildetræet blev ikke fundet: " << KVIST_SOURCE_DIR;
    const QStringList fejl = TraeFejl(filer);
    EXPECT_TRUE(fejl.isEmpty()) << fejl.join(u'\n').toStdString();
}

TEST(ModuleCircleTest, CheckerFindsCirclesBetweenModules) {
    struct Tilfaelde {
        const char* navn;
        std::map<QString, QString> filer;
        // Compared exactly: names sorted within a circle, and the circles sorted among themselves.
        QStringList cirkler;
    };
    const std::vector<Tilfaelde> tilfaelde{
        {"no circle",
         {{"ledger/a.cpp", "#include \"ledger/a.h\"\n#include \"ledger/b.h\"\n"},
          {"ledger/a.h", "#include \"ledger/c.h\"\n"},
          {"ledger/b.h", "#include \"ledger/c.h\"\n"},
          {"ledger/c.h", ""}},
         {}},
        {"a circle of two through a .cpp",
         {{"ledger/a.cpp", "#include \"ledger/a.h\"\n#include \"ledger/b.h\"\n"},
          {"ledger/a.h", ""},
          {"ledger/b.h", "#include \"ledger/a.h\"\n"}},
         {"ledger/a <-> ledger/b"}},
        {"a circle of three",
         {{"sets/a.cpp", "#include \"sets/b.h\"\n"},
          {"sets/b.h", ""},
          {"sets/b.cpp", "  #  include \"sets/c.h\"\n"},
          {"sets/c.h", "#include \"sets/a.h\"\n"},
          {"sets/a.h", ""},
          {"sets/d.h", "#include \"sets/a.h\"\n"}},
         {"sets/a <-> sets/b <-> sets/c"}},
        {"a private _parts.h is part of its file",
         {{"ledger/view.cpp", "#include \"ledger/view.h\"\n#include \"ledger/view_parts.h\"\n"},
          {"ledger/view_more.cpp", "#include \"ledger/view_parts.h\"\n"},
          {"ledger/view.h", ""},
          {"ledger/view_parts.h", "#include \"ledger/view.h\"\n"}},
         {}},
        {"two circles apart, headers outside src ignored",
         {{"sets/a.h", "#include \"sets/b.h\"\n#include <QString>\n"},
          {"sets/b.h", "#include \"sets/a.h\"\n#include \"ui_x.h\"\n"},
          {"ledger/c.cpp", "#include \"ledger/d.h\"\n"},
          {"ledger/d.cpp", "#include \"ledger/c.h\"\n#include \"ledger/gone.h\"\n"},
          {"ledger/c.h", ""},
          {"ledger/d.h", ""}},
         {"ledger/c <-> ledger/d", "sets/a <-> sets/b"}},
    };
    for (const auto& t : tilfaelde) EXPECT_EQ(ModulCirkler(t.filer), t.cirkler) << t.navn;
}

TEST(ModuleCircleTest, SourceTreeHasNoCircleBetweenModules) {
    const auto filer = KildeTrae();
    // Stops here for the same reason as in the layer test: no files would mean no circles.
    ASSERT_GT(filer.size(), 50u) << "kildetræet blev ikke fundet: " << KVIST_SOURCE_DIR;
    const QStringList cirkler = ModulCirkler(filer);
    EXPECT_TRUE(cirkler.isEmpty()) << cirkler.join(u'\n').toStdString();
}

} // namespace
