#pragma once
// The undo and redo lists of a drawing editor.
//
// Every edit records a step in the undo list; the objects it concerns carry
// the step's bit in their undonr mask (redo steps in redonr). Undo reverts
// the newest step and records the reverse step in the redo list, redo the
// opposite. Objects are never removed by undo or redo: a deleted object
// stays in its list with its deleted flag set.
//
// The editor's side: before a property dialog it fills a scratch object with
// holeeditorwert and records addeditorwerte; after the dialog it withdraws
// the step with undonr_ruecksetzen when nothing changed (objektesindgleich).
#include "cad/objektliste.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

/// Kind of an undo step (values as stored in the step).
enum class tcollecundoart : quint8 {
    ud_nichts_ = 0,         ///< blank step
    ud_knotmove_ = 1,       ///< vertex moved
    ud_knotdelete_ = 2,     ///< vertex deleted
    ud_knotinsert_ = 3,     ///< vertex inserted
    ud_loeschen_ = 4,       ///< object deleted
    ud_drehen_ = 5,         ///< object rotated
    ud_bewegen_ = 6,        ///< object moved
    ud_zoomen_ = 7,         ///< object scaled
    ud_neuesobj_ = 8,       ///< new object
    ud_oldpos_ = 9,         ///< former corner coordinates
    ud_zoomandbewegt_ = 10, ///< scaled and moved
    ud_edit_ = 11,          ///< property dialog (snapshot)
    ud_xm12ym12_ = 12,      ///< view rectangle
};

/// Most steps a list holds (bits 0..29 of the masks).
constexpr int kMaxUndoSchritte = 30;

/// One undo step.
struct tundo_mincad {
    qint32 unredonr = -1;                              ///< the step's bit (1 << index); -1 in a blank step
    qint32 knotmovenr = 0;                             ///< vertex number of vertex steps
    tcollecundoart myakt = tcollecundoart::ud_nichts_; ///< kind
    double x1 = 0, x2 = 0, x3 = 0, x4 = 0, x5 = 0, x6 = 0, x7 = 0, x8 = 0; ///< the kind's values
    std::unique_ptr<tobjekt_mincad> ptr;                                   ///< snapshot of an editor step
    bool mitvorigem = false; ///< undone and redone together with the step before it (one user action)
};
using pundo_mincad = tundo_mincad*;

/// An undo list (binundo true) or a redo list.
class TUndoliste
{
  public:
    explicit TUndoliste(bool nbinundo) : binundo(nbinundo) {}

    bool binundo;                     ///< true: undo list; false: redo list
    qint32 habexm12y12_undo_redo = 0; ///< 0 none, 1 undo restored a view, 2 redo restored one
    double myxm1u = 0, myym1u = 0, myxm2u = 0, myym2u = 0; ///< view restored by the last undo
    double myxm1r = 0, myym1r = 0, myxm2r = 0, myym2r = 0; ///< view restored by the last redo

    qint32 count() const { return qint32(schritte.size()); }
    pundo_mincad get(qint32 i) const { return schritte.at(size_t(i)).get(); }
    pundo_mincad last() const { return schritte.empty() ? nullptr : schritte.back().get(); }
    void Clear() { schritte.clear(); }
    void deleteindex(qint32 Index);
    qint32 remove(pundo_mincad item);
    static void setzenull(tundo_mincad& a);
    /// Drops the oldest steps until fewer than 30 are held.
    void reduzierencount(TObjektliste& a);

    // Recorders: the index of the new step, or 0 when nurasetzen only tied
    // the object to the last step. b is the list to drop (a non-empty redo
    // list is emptied).
    qint32 addknotmove(qint32 KNknotnr, qint32 ncount, double ndx, double ndy, TObjektliste& a,
                       TUndoliste& b);
    qint32 addknotdelete(qint32 KNknotnr, qint32 ncount, double ndx, double ndy, TObjektliste& a,
                         TUndoliste& b);
    qint32 addknotinsert(qint32 KNknotnr, qint32 ncount, TObjektliste& a, TUndoliste& b);
    qint32 addgeloescht(bool nurasetzen, qint32 ncount, TObjektliste& a, TUndoliste& b);
    qint32 addgedreht(bool nurasetzen, qint32 ncount, double xm, double ym, double dreh, TObjektliste& a,
                      TUndoliste& b);
    qint32 addbewegt(bool nurasetzen, qint32 ncount, TObjektliste& a, TUndoliste& b);
    qint32 addgezoomt(bool nurasetzen, qint32 ncount, double xm, double faktx, double ym, double fakty,
                      TObjektliste& a, TUndoliste& b);
    qint32 addneuesobjekt(bool nurasetzen, qint32 ncount, TObjektliste& a, TUndoliste& b);
    qint32 addoldpos(qint32 ncount, double oldx1, double oldy1, double oldx2, double oldy2, TObjektliste& a,
                     TUndoliste& b);
    qint32 addgezoomtandbewegt(bool nurasetzen, qint32 ncount, double xm, double faktx, double xd, double ym,
                               double fakty, double yd, double faktchar, TObjektliste& a, TUndoliste& b);
    /// -1 when nurasetzen or when the object's kind has no snapshot.
    qint32 addeditorwerte(bool nurasetzen, qint32 ncount, TObjektliste& a, TUndoliste& b);
    qint32 addxm1ym1xm2ym2(bool nurasetzen, TObjektliste& a, TUndoliste& b);

    void setzebewegtdxdy(double ndx, double ndy);
    void setzexm1ym1xm2ym2(double nxm1, double nym1, double nxm2, double nym2, double anxm1, double anym1,
                           double anxm2, double anym2);
    bool getxm1ym1xm2ym2(double& nxm1, double& nym1, double& nxm2, double& nym2) const;
    /// Deep copy of object ncount into the fresh object nitem.
    void holeeditorwert(qint32 ncount, TObjektliste& a, tobjekt_mincad& nitem) const;
    /// Withdraws the last step when editorwerte_geholt (the object loses its bit).
    void undonr_ruecksetzen(bool& editorwerte_geholt, tobjekt_mincad& pl);
    /// Tooltip text of the last step.
    QString gettext() const;
    /// Ties the last step to the one before it: undo and redo then treat
    /// both as one action.
    void mitvorigemverbinden();
    /// Reverts the last step (called on the undo list with the redo list as b),
    /// together with the steps tied to it.
    bool undo(double mx, double my, TObjektliste& a, TUndoliste& b);
    /// Re-applies the last reverted step (on the redo list with the undo list
    /// as b), together with the steps tied to it.
    bool redo(double mx, double my, TObjektliste& a, TUndoliste& b);

  private:
    /// Steps 1 and 2 of every recorder: drop b, make room, append the step.
    tundo_mincad* neuerschritt(bool nurasetzen, tcollecundoart art, TObjektliste& a, TUndoliste& b);
    /// Every recorder: the step of that kind with its vertex number and its
    /// values x1, x2, ... in order, tied to object ncount (none when -1).
    qint32 schritt(bool nurasetzen, tcollecundoart art, qint32 ncount, qint32 knotnr,
                   std::initializer_list<double> werte, TObjektliste& a, TUndoliste& b);
    /// Ties object ncount to the last step.
    void binde(qint32 ncount, TObjektliste& a);
    /// Undo and redo share this walk; binundo says which one runs.
    bool zurueck(double mx, double my, TObjektliste& a, TUndoliste& b);
    /// zurueck for the last step and the steps tied to it; their reverse
    /// steps in b are tied in the opposite order.
    bool zurueckmitverbundenen(double mx, double my, TObjektliste& a, TUndoliste& b);

    std::vector<std::unique_ptr<tundo_mincad>> schritte; // oldest first
};
