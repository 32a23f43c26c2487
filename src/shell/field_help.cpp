/*
 * Chooses the status-bar hint by page number first and by focused control second. Page 3 has its
 * own choice, while pages 4 to 8 share listeHjaelp, and hints that depend on what a page can do
 * are put together by dele from the flags in FeltHjaelpData. Nothing is kept between calls, so a
 * change of focus or flag shows only when the text is asked for again.
 */
#include "shell/field_help.h"

#include "ledger/journal.h"
#include "ledger/ledger_texts.h"
#include "shell/shell_texts.h"

#include <QStringList>
#include <initializer_list>
namespace kvist {

namespace {

const QString kVisListe = txt::VisListeHint();
const QString kSoeg = QStringLiteral("Indtast søgetekst og tast Enter.");
const QString kVisKontokort = txt::VisKontokortHint();

// Any focus other than the find box and the tree gets ellers, so HjaelpFokus::Andet on pages 4 to
// 8 shows the list's keys.
QString listeHjaelp(const FeltHjaelpData& d, const QString& trae, const QString& ellers) {
    if (d.Fokus == HjaelpFokus::Findboks) return kSoeg;
    if (d.Fokus == HjaelpFokus::Trae) return trae;
    return ellers;
}

// The parts of a hint whose keys work, joined by blanks.
struct Del {
    bool virker;
    const char* tekst;
};
// Parts that do not work leave no stray blank: on page 4 with Editor false and Sletning true the
// tree's hint is just "Slet gruppe: F4.", and with both false it is empty.
QString dele(std::initializer_list<Del> d) {
    QStringList ud;
    for (const Del& del : d)
        if (del.virker) ud << QString::fromUtf8(del.tekst);
    return ud.join(u' ');
}

} // namespace

QString FeltHjaelpTekst(const FeltHjaelpData& d) {
    switch (d.Side) {
    case 3:
        switch (d.Fokus) {
        case HjaelpFokus::StartSlutKonto:
            return kVisListe;
        case HjaelpFokus::TalEllerMoms:
            return {};
        case HjaelpFokus::OverblikListe:
            return kVisKontokort;
        default:
            return QStringLiteral("Angiv start- og slutkonto. Opdater: F5. Gem oversigt: Shift+Ctrl+S.");
        }
    case 4:
        return listeHjaelp(d,
                           dele({{d.Editor, "Ny gruppe: Shift+F10."},
                                 {d.Sletning, "Slet gruppe: F4."},
                                 {d.Editor, "Gruppeegenskaber: Alt+Enter."}}),
                           dele({{d.Editor, "Nyt kartotekskort: Ctrl+N. Kortegenskaber: Alt+Enter. Vis kontokort: Enter."},
                                 {true, "Kopier adresse: Shift+Ctrl+C."}}));
    case 5:
        return listeHjaelp(d, QStringLiteral("Skift gruppe med piletasterne"),
                           dele({{d.Editor, "Ny salgsfaktura: Ctrl+N. Fakturaegenskaber: Alt+Enter."},
                                 {d.IndsaetIKladde, "Indsæt i kassekladde: Shift+Ctrl+F."},
                                 {d.Editor, "Kopier til ny: Shift+Ctrl+N."}}));
    // The new group is in the tree's pop-up menu (Shift+F10), the new activity type in "Rediger".
    case 6:
        return listeHjaelp(d, QStringLiteral("Ny gruppe: Shift+F10 -> Ny varegruppe. Omdøb gruppe: F2. Slet gruppe: F4."),
                           dele({{d.Editor, "Ny vare: Ctrl+N. Vareegenskaber: Alt+Enter."}}));
    case 7:
        return listeHjaelp(d, QStringLiteral("Ny gruppe: Shift+F10 -> Ny sagsgruppe. Omdøb gruppe: F2. Slet gruppe: F4."),
                           QStringLiteral("Ny sag: Ctrl+N. Sagsegenskaber: Alt+Enter."));
    case 8:
        // The properties need both an editor and a selected row; with Editor true and Valgt false
        // only "Ny aktivitet: Ctrl+N." remains.
        return listeHjaelp(
            d, QStringLiteral("Ny aktivitetstype: Menuen Rediger -> Ny aktivitetstype. Omdøb type: F2. Slet type: F4."),
            dele({{d.Editor, "Ny aktivitet: Ctrl+N."}, {d.Editor && d.Valgt, "Aktivitets-egenskaber: Alt+Enter."}}));
    default:
        return {};
    }
}

} // namespace kvist
