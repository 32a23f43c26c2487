/*
 * Feeds the item list with cells that are worked out per row and kept in m_raekker until the lines
 * change. nulstil() works out all rows at once, since the currency columns are known only from the
 * prices in them. A rate is asked for through Kurs once for each currency code and kept in
 * m_kurser, also when there is none. After a change of the lines nulstil() must run, or the old
 * rows go on being shown.
 */
#include "cards_items/forms/item_list_model.h"

#include "cards_items/forms/item_state_icon.h"
#include "foundation/comma_text.h"

namespace kvist {

namespace {

const char* const kVarelisteModelKolonner[TVarelisteModel::FasteKolonner] = {
    "Nr.",     "Navn",  "Enhed",     "Købspris",   "Salgspris", "Beholdning",
    "Restordre", "Reserveret", "Bestilt", "Solgt", "Leverandør", "Webshopvare"};

} // namespace

TVarelisteModel::TVarelisteModel(const QStringList& linjer, QObject* parent)
    : TKommatekstModel(linjer, kolonner({}), parent) {
    // Rows are dragged onto a group of the tree; the drop moves the list's selected items.
    Traekformat = MimeType();
    Traekdata = [](const QString& linje) { return HentFelt(linje, 0); };
    Traekhandlinger = Qt::MoveAction;
}

QString TVarelisteModel::Kolonnetitel(int kolonne) {
    return kolonne >= 0 && kolonne < FasteKolonner ? QString::fromUtf8(kVarelisteModelKolonner[kolonne]) : QString();
}

QString TVarelisteModel::MimeType() {
    return QStringLiteral("application/x-kvistborg-varer");
}

void TVarelisteModel::nulstil() {
    // Each fill asks for a rate once (a rate not given is not asked for again in the same fill).
    m_kurser.clear();
    m_raekker.assign(size_t(Linjer().size()), std::nullopt);
    for (qsizetype i = 0; i < Linjer().size(); ++i)
        for (const auto& [valuta, pris] : raekke(int(i)).valutapriser)
            if (!m_valutaer.contains(valuta)) m_valutaer.append(valuta);
    // Codes are only added here, so a currency keeps its column while the shown lines change.
    SaetKolonner(kolonner(m_valutaer));
}

void TVarelisteModel::glemValutaer(const QStringList& gemte) {
    m_valutaer = gemte;
    m_raekker.assign(size_t(Linjer().size()), std::nullopt);
    SaetKolonner(kolonner(m_valutaer));
}

QVariant TVarelisteModel::data(const QModelIndex& i, int rolle) const {
    if (rolle == Qt::DecorationRole && i.isValid() && i.column() == 0 && i.row() < Linjer().size())
        return VareTilstandsbillede(raekke(i.row()).tilstand);
    return TKommatekstModel::data(i, rolle);
}

QString TVarelisteModel::Celle(int r, int kolonne) const {
    const TVareraekke& vare = raekke(r);
    // Column 12 is the first code in m_valutaer, column 13 the second. An item without a price in
    // that currency gets an empty cell.
    if (kolonne < FasteKolonner) return vare.celler.value(kolonne);
    const QString valuta = m_valutaer.value(kolonne - FasteKolonner);
    for (const auto& [v, pris] : vare.valutapriser)
        if (v == valuta) return pris;
    return QString();
}

// The fixed columns, the amounts right-aligned, then a price column for each currency.
std::vector<TKommakolonne> TVarelisteModel::kolonner(const QStringList& valutaer) {
    std::vector<TKommakolonne> k;
    for (int c = 0; c < FasteKolonner; ++c)
        k.push_back({QString::fromUtf8(kVarelisteModelKolonner[c]),
                     c >= 3 && c <= 9 ? TJustering::Hoejre : TJustering::Venstre, c, {}});
    for (const QString& v : valutaer)
        k.push_back({v, TJustering::Hoejre, -1, {}});
    return k;
}

const TVareraekke& TVarelisteModel::raekke(int i) const {
    // Makes room when lines were added since the last reset; the new places are empty and filled
    // below. The reference returned holds until m_raekker is resized or assigned again.
    if (size_t(i) >= m_raekker.size()) m_raekker.resize(size_t(Linjer().size()));
    std::optional<TVareraekke>& r = m_raekker[size_t(i)];
    if (!r) {
        const VareKurs kurs = [this](const QString& valuta) -> std::optional<double> {
            // Three letters in capitals are the key, so "eur" and "EUR" share one rate.
            const QString kode = valuta.left(3).toUpper();
            if (!m_kurser.contains(kode)) m_kurser.insert(kode, Kurs ? Kurs(kode) : std::nullopt);
            return m_kurser.value(kode);
        };
        r = VisVare(Linjer().at(i), Basisvaluta ? Basisvaluta() : QString(), kurs);
    }
    return *r;
}

} // namespace kvist
