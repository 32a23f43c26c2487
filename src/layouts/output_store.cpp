/*
 * Fills each cache at the first request and answers later ones from it. A read that throws stores
 * no result, so the next call tries again. Returned references point into the store and must not
 * outlive it.
 */
#include "layouts/output_store.h"

#include "documents/document_files.h"
#include "foundation/userdata.h"
#include "layouts/label_texts.h"
#include "layouts/layout_file.h"

namespace kvist {

TUdskriftLager::TUdskriftLager() = default;
// Defined here because the header only forward-declares TFakturalinjeLaeser, which unique_ptr
// needs complete to delete.
TUdskriftLager::~TUdskriftLager() = default;

const NavnVaerdiListe& TUdskriftLager::Layout(const QString& fil, bool etiketark) {
    if (const auto it = m_layouts.find(fil); it != m_layouts.end()) return it->second;
    QStringList linjer = NavnVaerdiListe::laes(fil).linjer();
    if (!etiketark) OpgraderDesignfil(linjer, fil);
    return m_layouts.emplace(fil, NavnVaerdiListe(std::move(linjer))).first->second;
}

const NavnVaerdiListe& TUdskriftLager::Etiketfil() {
    if (!m_etiketter) m_etiketter = LaesEtiketfil();
    return *m_etiketter;
}

bool TUdskriftLager::BrugerEtiketfil() {
    if (!m_brugerEtiketter) m_brugerEtiketter = !FindBrugerdataFil(QStringLiteral("etiket.dat")).isEmpty();
    return *m_brugerEtiketter;
}

QString TUdskriftLager::Fakturalinjer(qint32 id, int art, const QString& mappe) {
    std::unique_ptr<TFakturalinjeLaeser>& l = m_linjer[mappe];
    if (!l) l = std::make_unique<TFakturalinjeLaeser>(mappe);
    return l->Hent(id, art);
}

} // namespace kvist
