#include "platform/gui/access_keys.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvist {

namespace {

// The caption's own access key (the character after a single "&"), lower case; none when it has none.
QChar egenTast(const QString& tekst, qsizetype* plads = nullptr) {
    for (qsizetype i = 0; i + 1 < tekst.size(); ++i) {
        if (tekst[i] != u'&') continue;
        if (tekst[i + 1] == u'&') {
            ++i;
            continue;
        }
        if (plads) *plads = i;
        return tekst[i + 1].toLower();
    }
    return {};
}

bool kanBruges(QChar c) {
    return c.isLetterOrNumber();
}

// What one menu's entries were before they got their keys, to give back when it hides.
struct TFoer {
    QPointer<QAction> handling;
    QString foer, givet;
};

const char* const kInstalleret = "kvistAdgangstaster";

// The characters a caption may take its key from, best first: the starts of its words, then the
// rest of its letters and digits, each once.
std::vector<QChar> kandidater(const QString& tekst) {
    std::vector<QChar> ud;
    const auto tilfoej = [&ud](QChar c) {
        c = c.toLower();
        if (std::find(ud.begin(), ud.end(), c) == ud.end()) ud.push_back(c);
    };
    for (qsizetype i = 0; i < tekst.size(); ++i)
        if (kanBruges(tekst[i]) && (i == 0 || !tekst[i - 1].isLetterOrNumber())) tilfoej(tekst[i]);
    for (QChar c : tekst)
        if (kanBruges(c)) tilfoej(c);
    return ud;
}

// Gives entry i a key among its candidates, moving keys of entries given before to others of
// theirs where that frees one (a matching by augmenting paths); false when no way was found.
bool givTast(size_t i, const std::vector<std::vector<QChar>>& valg, QHash<QChar, size_t>& ejer, QSet<QChar>& set) {
    for (QChar c : valg[i]) {
        if (set.contains(c)) continue;
        set.insert(c);
        const auto it = ejer.constFind(c);
        if (it == ejer.constEnd() || (it.value() != SIZE_MAX && givTast(it.value(), valg, ejer, set))) {
            ejer.insert(c, i);
            return true;
        }
    }
    return false;
}

// Shares the keys out over the entries (all of them, or the shown ones): the captions' own first,
// then a matching of the rest. False when an entry was left without a key.
bool fordel(const QList<QAction*>& handlinger, bool alle, QHash<QChar, size_t>& ejer, std::vector<QAction*>& mangler,
            std::vector<QString>& tekster) {
    ejer.clear();
    mangler.clear();
    tekster.clear();
    for (QAction* a : handlinger) {
        if (a->isSeparator() || a->text().isEmpty() || (!alle && !a->isVisible())) continue;
        const QChar t = egenTast(a->text());
        if (!t.isNull() && kanBruges(t) && !ejer.contains(t))
            ejer.insert(t, SIZE_MAX);
        else
            mangler.push_back(a);
    }
    std::vector<std::vector<QChar>> valg;
    for (QAction* a : mangler) {
        QString tekst = a->text();
        qsizetype plads = -1;
        if (!egenTast(tekst, &plads).isNull()) tekst.remove(plads, 1); // a key another entry has
        tekster.push_back(tekst);
        valg.push_back(kandidater(tekst));
    }
    bool hele = true;
    for (size_t i = 0; i < mangler.size(); ++i) {
        QSet<QChar> set;
        hele = givTast(i, valg, ejer, set) && hele;
    }
    return hele;
}

void tildel(QMenu* menu, std::vector<TFoer>& foer, bool bareSynlige = false) {
    foer.clear();
    const QList<QAction*> handlinger = menu->actions();
    for (QAction* a : handlinger)
        if (!a->isSeparator() && !a->text().isEmpty() && a->menu()) GivAdgangstaster(a->menu());
    QHash<QChar, size_t> ejer; // key -> entry of mangler, SIZE_MAX: a caption's own key
    std::vector<QAction*> mangler;
    std::vector<QString> tekster;
    // Where every entry, shown or not, can have a key of its own, each keeps its key whichever
    // others a page shows with it; else the shown ones share the keys.
    if (bareSynlige || !fordel(handlinger, true, ejer, mangler, tekster))
        fordel(handlinger, false, ejer, mangler, tekster);
    for (auto it = ejer.constBegin(); it != ejer.constEnd(); ++it) {
        if (it.value() == SIZE_MAX) continue;
        QAction* a = mangler[it.value()];
        const QString& tekst = tekster[it.value()];
        // The key's first place in the caption, at a word's start when it has one there.
        qsizetype plads = -1;
        for (qsizetype k = 0; k < tekst.size() && plads < 0; ++k)
            if (tekst[k].toLower() == it.key() && (k == 0 || !tekst[k - 1].isLetterOrNumber())) plads = k;
        for (qsizetype k = 0; k < tekst.size() && plads < 0; ++k)
            if (tekst[k].toLower() == it.key()) plads = k;
        QString ny = tekst;
        ny.insert(plads, u'&');
        foer.push_back({a, a->text(), ny});
        a->setText(ny);
    }
}

void gendan(std::vector<TFoer>& foer) {
    // A caption the program changed while the menu was shown stays as the program made it.
    for (const TFoer& f : foer)
        if (f.handling && f.handling->text() == f.givet) f.handling->setText(f.foer);
    foer.clear();
}

// An entry the program shows or renames while the menu is open (the action rules run at every idle
// moment, and a right click on another column of the journal changes its entries) gets a key of its
// own too; the entries that have one keep theirs.
void supplerAdgangstaster(QMenu* menu, std::vector<TFoer>& foer) {
    QSet<QChar> brugt;
    std::vector<QAction*> uden;
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator() || a->text().isEmpty()) continue;
        const QChar t = egenTast(a->text());
        if (!t.isNull() && kanBruges(t) && !brugt.contains(t))
            brugt.insert(t);
        else
            uden.push_back(a);
    }
    bool hele = true;
    for (QAction* a : uden) {
        const QString ny = MedAdgangstast(UdenAdgangstast(a->text()), brugt);
        hele = hele && !egenTast(ny).isNull();
        if (ny == a->text()) continue;
        foer.push_back({a, a->text(), ny});
        a->setText(ny);
    }
    // No free key for it: the shown entries share the keys out anew among themselves.
    if (!hele) {
        gendan(foer);
        tildel(menu, foer, true);
    }
}


// Keeps one menu's keys: what its entries were before, and while it is open every change of an entry.
class TAdgangstastVagt : public QObject {
public:
    explicit TAdgangstastVagt(QMenu* menu) : QObject(menu), m_menu(menu) {}
    std::vector<TFoer> foer;
    bool aaben = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (aaben && !m_iGang && o == m_menu &&
            (e->type() == QEvent::ActionChanged || e->type() == QEvent::ActionAdded)) {
            m_iGang = true;
            supplerAdgangstaster(m_menu, foer);
            m_iGang = false;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QMenu* m_menu;
    bool m_iGang = false;
};

} // namespace

QString MedAdgangstast(const QString& tekst, QSet<QChar>& brugt) {
    if (const QChar t = egenTast(tekst); !t.isNull() && kanBruges(t) && !brugt.contains(t)) {
        brugt.insert(t);
        return tekst;
    }
    const auto saet = [&](qsizetype i) {
        brugt.insert(tekst[i].toLower());
        QString ny = tekst;
        ny.insert(i, u'&');
        return ny;
    };
    for (qsizetype i = 0; i < tekst.size(); ++i)
        if (kanBruges(tekst[i]) && (i == 0 || !tekst[i - 1].isLetterOrNumber()) && !brugt.contains(tekst[i].toLower()))
            return saet(i);
    for (qsizetype i = 0; i < tekst.size(); ++i)
        if (kanBruges(tekst[i]) && !brugt.contains(tekst[i].toLower())) return saet(i);
    return tekst;
}

QString UdenAdgangstast(const QString& tekst) {
    qsizetype plads = -1;
    if (egenTast(tekst, &plads).isNull()) return tekst;
    QString ud = tekst;
    ud.remove(plads, 1);
    return ud;
}

void GivAdgangstaster(QMenu* menu) {
    if (!menu || menu->property(kInstalleret).toBool()) return;
    menu->setProperty(kInstalleret, true);
    auto* vagt = new TAdgangstastVagt(menu);
    menu->installEventFilter(vagt);
    QObject::connect(menu, &QMenu::aboutToShow, vagt, [menu, vagt] {
        tildel(menu, vagt->foer);
        vagt->aaben = true;
    });
    QObject::connect(menu, &QMenu::aboutToHide, vagt, [vagt] {
        vagt->aaben = false;
        gendan(vagt->foer);
    });
}

} // namespace kvist
