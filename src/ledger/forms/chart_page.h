#pragma once

#include "sets/set_properties.h"

#include "platform/gui/page.h"

class QAction;

namespace kvist {

class Kontoplan;
class KontoplanListe;
class TKladde;

// The chart page ("panKontoplan"): the chart of accounts with balances, the toggle that shows every
// account number, deleting an account (F4 or Delete) and reading the balances again (F5).
class TKontoplanside : public TSide {
    Q_OBJECT
public:
    // The open set's folder is the journal's.
    TKontoplanside(Kontoplan& kontoplan, const TKladde& kladde, const RegnskabsEgenskaber& egenskaber,
                   QWidget* parent = nullptr);

    KontoplanListe* Liste() const { return m_kontoplanListe; }

    QString Navn() const override;
    QString Titel() const override;
    QString Infolinje() override;
    QString FeltHjaelp() const override;
    void Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const override;
    QList<QAction*> Handlinger() const override { return {m_actVisAlleKontoNumre}; }
    std::optional<QString> NyTip() const override;
    std::vector<TSideGenvej> Genveje() const override;
    bool Kan(TFaellesHandling h) const override;
    void Udfoer(TFaellesHandling h) override;
    void Vis() override;

private:
    void sletKonto();
    void opdaterSaldi();

    Kontoplan& m_kontoplan;
    const TKladde& m_kladde;
    const RegnskabsEgenskaber& m_egenskaber; // the open set's
    KontoplanListe* m_kontoplanListe = nullptr;
    QAction* m_actVisAlleKontoNumre = nullptr;
    qint64 m_valgtKontoAntalPoster = 0;
    double m_valgtKontoSidstePostering = 0;
};

} // namespace kvist
