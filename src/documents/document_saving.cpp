#include "documents/document_saving.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <optional>
#include <vector>

#include "cards_items/stock_engine.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/texts.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// The files a store writes before its last step, kept as they were so a failure puts them back.
class TFilFortryd {
public:
    void Husk(const QString& fil) {
        for (const auto& [f, _] : m_filer)
            if (f == fil) return;
        std::optional<QByteArray> indhold;
        QFile f(fil);
        if (QFileInfo(fil).isFile()) {
            if (!f.open(QIODevice::ReadOnly)) throw FileError(txt::Udfyld(txt::FilenKanIkkeLaesesFordi(), {fil, f.errorString()}));
            indhold = f.readAll();
        }
        m_filer.emplace_back(fil, indhold);
    }
    // Puts every remembered file back; gives the files that could not be.
    QStringList Fortryd() {
        QStringList fejlede;
        for (const auto& [fil, indhold] : m_filer) {
            try {
                if (indhold) {
                    writeFileAtomic(fil, *indhold);
                } else if (QFileInfo::exists(fil) && !QFile::remove(fil)) {
                    fejlede.append(fil);
                }
            } catch (const KvistError&) {
                fejlede.append(fil);
            }
        }
        return fejlede;
    }

private:
    std::vector<std::pair<QString, std::optional<QByteArray>>> m_filer;
};

} // namespace

quint8 DageFraBasis(double dato, double basis) {
    if (dato == 0) return 0;
    const double d = std::round(dato - basis);
    if (d > 254) return 255;
    if (d < 1) return 1;
    return quint8(d);
}

bool GemBilag(TBilagTilGemning& g, TOrdreKontekst& k, const TBogfoerEtBilag& bogfoer, BeskedSvarer& svarer,
              QString& fejl) {
    fejl.clear();
    TFakturaRec& rec = g.Rec;
    TFakturaListe tomSalg, tomKoeb;
    TFakturaListe& liste = BilagsListe(rec.Type, k.Salgsbilag ? *k.Salgsbilag : tomSalg,
                                       k.Koebsbilag ? *k.Koebsbilag : tomKoeb);
    if (rec.Id == 0) rec.Id = NaesteBilagId(rec.Type, k.Mappe, k.NytAarMappe, liste);
    const bool findes = FindBilagId(rec.Id, liste) >= 0;
    if (g.Eksisterende && !findes && g.Bogfoert) {
        fejl = QStringLiteral("Kvistborg kunne ikke finde fakturaen, der skal opdateres");
        return false;
    }
    const bool bogfoer_ = g.Bogfoer && !g.Bogfoert && rec.Type != 12;

    BilagTekster egne;
    BilagTekster& tekster = k.Tekster ? *k.Tekster : egne;
    const BilagTekster tekstFoer = tekster;
    const TFakturaListe listeFoer = liste;
    TFilFortryd fortryd;
    const QString headerFil = FakturafilNavn(k.Mappe, rec.Type);
    const QString linjeFil = FakturavarerFilnavn(k.Mappe, rec.Type);
    const QString tekstFil = FakturastrFilnavn(k.Mappe, rec.Type);

    auto tilbage = [&](const QString& grund) {
        liste = listeFoer;
        tekster = tekstFoer;
        const QStringList ikke = fortryd.Fortryd();
        fejl = grund;
        if (!ikke.isEmpty())
            fejl += QStringLiteral("\r\nFilerne kunne ikke sættes tilbage: ") + ikke.join(QStringLiteral(", "));
        return false;
    };

    try {
        // The lines and texts first, each written whole; the files are kept to be put back.
        fortryd.Husk(linjeFil);
        fortryd.Husk(tekstFil);
        fortryd.Husk(headerFil);
        if (!g.Bogfoert) GemFakturalinjer(rec.Id, rec.Type, k.Mappe, g.Linjer);
        GemFakturaTekster(rec.Id, rec.Type, g.Tekster, k.Mappe, tekster);
    } catch (const KvistError& e) {
        return tilbage(e.message());
    }

    if (bogfoer_) {
        // The posting run writes the header with its records, or nothing.
        QString grund;
        bool ok = false;
        try {
            ok = bogfoer && bogfoer(rec, g.Linjer, g.Modregning, g.Kassekonto, grund);
        } catch (const KvistError& e) {
            grund = e.message();
        }
        if (!ok) return tilbage(grund);
    } else {
        if (!g.Bogfoert) rec.Saldo = rec.Brutto;
        TFakturaListe ny = liste;
        if (!OpdaterBilagIListe(rec, ny)) ny.push_back(rec);
        try {
            SkrivFakturafil(headerFil, ny);
        } catch (const KvistError& e) {
            return tilbage(e.message());
        }
        liste = std::move(ny);
    }

    // The side's last id follows the stored document, so no later document takes its id (also for
    // a document of another fiscal year stored here under its own id).
    try {
        const QString sidste = LaesStatusVaerdiIMappe(k.Mappe, SidsteBilagIdNoegle(rec.Type)).trimmed();
        bool tal = false;
        const qint64 s = sidste.toLongLong(&tal);
        if (!tal || s < rec.Id) {
            if (k.GemSidsteBilagId)
                k.GemSidsteBilagId(rec.Type, rec.Id);
            else
                GemSidsteBilagId(rec.Id, rec.Type, k.Mappe);
        }
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    }

    // The stock: the lines as loaded are taken back, the new ones applied (reserved while the
    // document is an order).
    if (!g.Bogfoert && rec.Type != 12 && k.Varer) {
        try {
            TLagerBilag b;
            b.Art = rec.Type;
            b.Kurs = rec.Kurs;
            b.NytAar = bool(k.Lager.NytAar);
            b.Stille = g.Stille;
            if (g.Eksisterende && !g.Konverteret && !g.OprindeligeLinjer.isEmpty()) {
                b.Negativ = true;
                b.Reserver = true;
                OpdaterLagerForBilag(g.OprindeligeLinjer, b, *k.Varer, k.Lager, svarer);
            }
            b.Negativ = false;
            b.Reserver = !bogfoer_;
            OpdaterLagerForBilag(g.Linjer, b, *k.Varer, k.Lager, svarer);
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        }
    }
    if (k.MarkerAktiviteter && (rec.Type == 0 || rec.Type == 1) && !g.Bogfoert)
        k.MarkerAktiviteter(rec.Id, g.Linjer, rec.Type == 1);
    return true;
}

} // namespace kvist
