/*
 * Carries out the card page's group commands on the group lists the page shares with the rest of
 * the program. A command settles which group and which cards are meant, asks the user where a
 * choice or consent is needed, and has the lists changed in memory. Hooks then report what
 * changed: IniAendret for the groups in the ini list, GrupperAendret for the general groups'
 * members. Editing and deleting a group rebuild the tree before the card list is filled, because
 * the list follows the selected node.
 */
#include "cards_items/forms/card_page.h"

#include <QTreeWidget>
#include <algorithm>

#include "cards_items/cards_texts.h"
#include "cards_items/forms/frm_gruppe.h"
#include "cards_items/forms/frm_grupper.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"

// The card page's group commands: a group edited, made or deleted, and the marked cards put into
// or taken out of a general group.

namespace kvist {

int TKartoteksside::ValgtKnudesGruppetype() const {
    switch (valgtKnude().Art) {
    case TKortknudeArt::Debitorgruppe: return GruppeDebitor;
    case TKortknudeArt::Kreditorgruppe: return GruppeKreditor;
    case TKortknudeArt::Generel: return GruppeGenerel;
    default: return GruppeFast;
    }
}

TGruppeKontekst TKartoteksside::gruppekontekst() const {
    TGruppeKontekst k;
    m_kroge.Gruppemiljoe(k);
    // Set after the hook has run, so these fields point at the page's own lists whatever the hook
    // put there. They are pointers, not copies, and the lists must outlive the context.
    k.Kort = &m_kort;
    k.Ini = &m_ini;
    k.Tilstand = m_kroge.Tilstand.funktion();
    return k;
}

bool TKartoteksside::RedigerGruppe(const QString& navn, int art, bool redigerer) {
    if (!m_aaben) return false;
    const RegnskabsTilstand t = m_kroge.Tilstand();
    // Both questions can come in turn when a new group is made, and declining either stops before
    // the editor opens. The first is skipped once the year is closed, the second when an existing
    // group is edited.
    if (ErKortgruppe(navn)) {
        if (t.NytAarTilknyttet && !t.RegnskabAfsluttet &&
            svarer().Besked(txt::NytAarTilknyttetGruppe(), txt::Information(), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
            return false;
        if (!redigerer && t.ForrigeAarIkkeAfsluttet &&
            svarer().Besked(txt::NyGruppeINytAar() + txt::OenskerDuAtFortsaette(), txt::NyGruppeINytAarTitel(),
                            MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
    }
    TfrmGruppe dlg(gruppekontekst(), art, navn, redigerer, window());
    if (m_svarer) dlg.SaetSvarer(*m_svarer);
    if (dlg.exec() != QDialog::Accepted) return false;
    const TGemtKortgruppe& g = dlg.Gemt();
    m_kroge.IniAendret();
    if (g.KortAendret) m_kroge.KortAendret();
    if (g.GrupperAendret) m_kroge.GrupperAendret();
    // The tree follows; its node keeps its place (a renamed group is chosen under its new name).
    QString valgt = ValgtGruppe();
    if (redigerer && valgt == navn) valgt = dlg.Navn();
    // ValgtGruppe leaves out the search result, so the node's text is read separately to keep a
    // shown search chosen after the rebuild.
    const QString soeg = m_trae->currentItem() ? m_trae->currentItem()->text(0) : QString();
    OpbygKortTrae(soeg == KnudeSoegeresultat() ? soeg : valgt);
    IndlaesKortliste();
    return true;
}

QList<quint32> TKartoteksside::valgteKortnumre() const {
    QList<quint32> numre;
    // A row whose number is not an integer from 0 to 4294967295 is left out, so the result can be
    // shorter than the selection.
    for (int i : valgteRaekker())
        if (const std::optional<qint64> nr = TryParseInteger(HentFelt(m_kort.VisteKort[i], KfNr), 0, 0xFFFFFFFFLL))
            numre.append(quint32(*nr));
    return numre;
}

bool TKartoteksside::FjernKortFraGruppe(const QString& gruppe, const QList<quint32>& numre) {
    const int g = GenerelGruppeVedNavn(m_kort.Grupper, gruppe);
    if (g < 0) return false;
    std::vector<quint32>& m = m_kort.Grupper.Generelle[size_t(g)].Data.Medlemmer;
    bool fjernet = false;
    for (quint32 nr : numre) {
        // Numbers that are not members are passed over: members 5, 7, 9 with 7, 7, 4 to remove
        // leave 5, 9, and the result is true.
        auto i = std::find(m.begin(), m.end(), nr);
        if (i == m.end()) continue;
        m.erase(i);
        fjernet = true;
    }
    if (fjernet) m_kroge.GrupperAendret();
    return fjernet;
}

void TKartoteksside::TilfoejValgteTilGruppe() {
    // Read before the chooser opens, since editing a group from there refills the card list.
    const QList<quint32> numre = valgteKortnumre();
    if (numre.isEmpty()) return;
    QString navn = valgtKnude().Art == TKortknudeArt::Generel ? valgtKnude().Navn : QString();
    const auto rediger = [this](const QString& n, int art, bool red) { return RedigerGruppe(n, art, red); };
    if (!VaelgGruppe(window(), m_kort.Grupper, GruppeGenerel, navn, rediger)) return;
    TilfoejKortTilGruppe(navn, numre);
}

void TKartoteksside::FjernValgteFraGruppe() {
    const QList<quint32> numre = valgteKortnumre();
    if (numre.isEmpty()) return;
    QString navn = valgtKnude().Art == TKortknudeArt::Generel ? valgtKnude().Navn : QString();
    const auto rediger = [this](const QString& n, int art, bool red) { return RedigerGruppe(n, art, red); };
    if (!VaelgGruppe(window(), m_kort.Grupper, GruppeGenerel, navn, rediger)) return;
    FjernKortFraGruppe(navn, numre);
    // The shown node may be the very group the cards were taken out of.
    IndlaesKortliste();
}

void TKartoteksside::SletKortgruppe() {
    const TKortknude k = valgtKnude();
    if (!m_trae->currentItem()) return;
    int art = GruppeFast;
    QString spoergsmaal;
    switch (k.Art) {
    case TKortknudeArt::Debitorgruppe:
        art = GruppeDebitor;
        spoergsmaal = txt::Udfyld(txt::SletDebKredGruppe(), {k.Navn, QStringLiteral("debitorerne"),
                                                              QStringLiteral("debitorgruppe"), txt::OenskerDuAtFortsaette()});
        break;
    case TKortknudeArt::Kreditorgruppe:
        art = GruppeKreditor;
        spoergsmaal = txt::Udfyld(txt::SletDebKredGruppe(), {k.Navn, QStringLiteral("kreditorerne"),
                                                              QStringLiteral("kreditorgruppe"), txt::OenskerDuAtFortsaette()});
        break;
    case TKortknudeArt::Generel:
        art = GruppeGenerel;
        spoergsmaal = txt::Udfyld(txt::SletGenerelGruppe(), {k.Navn});
        break;
    default:
        svarer().Besked(txt::GruppeKanIkkeSlettes(), txt::SletGruppe(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (svarer().Besked(spoergsmaal, txt::BekraeftSletning(),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    // The qualifier is needed: inside the class, the plain name finds this method instead of the
    // free function.
    if (!kvist::SletKortgruppe(m_ini, m_kort.Grupper, art, k.Navn)) return;
    m_kroge.IniAendret();
    if (art == GruppeGenerel) m_kroge.GrupperAendret();
    // The deleted group's node is gone, so a fixed node is chosen instead.
    OpbygKortTrae(KnudeKartotek());
    IndlaesKortliste();
}

bool TKartoteksside::TilfoejKortTilGruppe(const QString& gruppe, const QList<quint32>& numre) {
    const int g = GenerelGruppeVedNavn(m_kort.Grupper, gruppe);
    if (g < 0) return false;
    std::vector<quint32>& m = m_kort.Grupper.Generelle[size_t(g)].Data.Medlemmer;
    bool tilfoejet = false;
    for (quint32 nr : numre) {
        // The search covers numbers added earlier in the loop: member 5 with 7, 7, 5 to add gives
        // 5, 7.
        if (std::find(m.begin(), m.end(), nr) != m.end()) continue;
        m.push_back(nr);
        tilfoejet = true;
    }
    if (tilfoejet) m_kroge.GrupperAendret();
    return tilfoejet;
}

} // namespace kvist
