#pragma once

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "cards_items/item_records.h"
#include "platform/gui/comma_text_model.h"

namespace kvist {

// The item list over the shown lines: a row is worked out when it is drawn, its prices in the
// currencies met in the lines in columns after the fixed ones.
class TVarelisteModel : public TKommatekstModel {
public:
    TVarelisteModel(const QStringList& linjer, QObject* parent);

    // The fixed columns (number to web-shop item); a price column for each currency follows.
    static constexpr int FasteKolonner = 12;
    static constexpr int WebshopKolonne = 11;
    // The caption of a fixed column.
    static QString Kolonnetitel(int kolonne);
    // The mime type of dragged rows: their item numbers, one a line.
    static QString MimeType();

    std::function<QString()> Basisvaluta;
    VareKurs Kurs;

    // The shown lines changed: the rows are read again and a column is added for each currency
    // met in their prices that has none yet.
    void nulstil();
    // A new set: its own currency columns, those the list had when the set was last closed.
    void glemValutaer(const QStringList& gemte = {});
    const QStringList& valutaer() const { return m_valutaer; }

    QVariant data(const QModelIndex& i, int rolle) const override;

protected:
    QString Celle(int r, int kolonne) const override;

private:
    static std::vector<TKommakolonne> kolonner(const QStringList& valutaer);
    const TVareraekke& raekke(int i) const;

    QStringList m_valutaer;
    mutable std::vector<std::optional<TVareraekke>> m_raekker;
    mutable QHash<QString, std::optional<double>> m_kurser;
};

} // namespace kvist
