#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QTreeView;

namespace kvist {

class TRegIni;

// The column widths of a list page's report view. Each column starts at its default (from the
// fonts, see KolonnebreddeFraSkrift); a width the user drags a column to is kept, also while the
// plain list hides the column; a width of 0 hides the column. The widths are read from the settings
// when the window is made and written when it closes, as <sektion>/<praefiks><n>.
class TListekolonner : public QObject {
public:
    // With nulSkjuler a column the user drags to no width is hidden (and kept as 0); otherwise a
    // width of 0 from the view does not count.
    TListekolonner(QTreeView* liste, int antal, std::function<int(int kolonne)> standard, bool nulSkjuler = false);

    // Puts the widths on the list: with detaljer every column not hidden by its width or by
    // skjult(kolonne); without, only the first.
    void Anvend(bool detaljer, const std::function<bool(int)>& skjult = {});
    int Bredde(int kolonne) const;
    void SaetBredde(int kolonne, int bredde);

    void Laes(const TRegIni& reg, const QString& sektion, const QString& praefiks);
    // ogsaaNul: a hidden column is written as 0; otherwise only the columns wider than 0.
    void Skriv(TRegIni& reg, const QString& sektion, const QString& praefiks, bool ogsaaNul) const;

private:
    QTreeView* m_liste;
    std::function<int(int)> m_standard;
    std::vector<int> m_bredder;
    bool m_anvender = false;
};

} // namespace kvist
