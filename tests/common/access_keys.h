#pragma once

// The access letters of a dialog's captions: labels with a buddy and buttons.

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <map>

namespace kvist::test {

// Each letter that more than one caption takes, as "caption / caption"; only the shown captions
// unless bareSynlige is false.
inline QStringList DelteAdgangstaster(const QWidget& vindue, bool bareSynlige = true) {
    std::map<QChar, QStringList> taster;
    const auto tag = [&](const QString& tekst) {
        const qsizetype i = tekst.indexOf(u'&');
        if (i >= 0 && i + 1 < tekst.size()) taster[tekst[i + 1].toLower()] << tekst;
    };
    for (const QLabel* l : vindue.findChildren<QLabel*>())
        if (l->buddy() && (!bareSynlige || l->isVisible())) tag(l->text());
    for (const QAbstractButton* b : vindue.findChildren<QAbstractButton*>())
        if (!bareSynlige || b->isVisible()) tag(b->text());
    QStringList delte;
    for (const auto& [tast, tekster] : taster)
        if (tekster.size() > 1) delte << tekster.join(QStringLiteral(" / "));
    return delte;
}

// The same for every page of the window's tab widgets in turn (a label on a tab not shown answers
// no key); each tab widget is left on the page it showed.
inline QStringList DelteAdgangstasterPaaFaner(QWidget& vindue) {
    QStringList delte = DelteAdgangstaster(vindue);
    for (QTabWidget* faner : vindue.findChildren<QTabWidget*>()) {
        if (!faner->isVisible()) continue;
        const int vist = faner->currentIndex();
        for (int i = 0; i < faner->count(); ++i) {
            if (i == vist || !faner->isTabEnabled(i)) continue;
            faner->setCurrentIndex(i);
            delte << DelteAdgangstaster(vindue);
        }
        faner->setCurrentIndex(vist);
    }
    delte.removeDuplicates();
    return delte;
}

} // namespace kvist::test
