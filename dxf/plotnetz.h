#pragma once
// The mesh plot: a triangle mesh drawn as its elements with knot, element or
// material numbers, as the outline of its material zones, or as the zones in
// colour; and the picture window that fits the mesh.
#include "dxf/dreidee.h"

/// The mesh plot.
class tnetz : public t3d
{
  public:
    /// Numbers written into the mesh.
    enum class Netzart {
        ohne, ///< none
        knnr, ///< knot numbers
        elnr, ///< element numbers
        bonr, ///< material numbers
    };

    tnetz();

    /// Also forgets the outline flags.
    void setzeflagsbrfalse() override;
    /// Computes the outline flags of the held mesh.
    virtual void polycheck();
    /// The same for the mesh given here.
    virtual void polycheckmituebergabe(qint32 nkel, const double* px_, const double* py_, qint32* pinz,
                                       qint32* pboa);
    /// Draws the outline of the material zones.
    virtual void polyplot(qint32 nkel, const double* px_, const double* py_, qint32* pinz, qint32* pboa);
    /// Takes the mesh and the values.
    virtual void uebergebewerte(qint32 nkel, qint32 nkkn, const double* px_, const double* py_, const double* ppot,
                                qint32* pinz, qint32* pboa);
    /// Draws every element; false when a right click stopped it.
    virtual bool procnetz(QChar druckweg, qint32 nkel, qint32 nkkn, const double* px_, const double* py_,
                          qint32* pinz);
    /// The mesh picture with numbers and axes, in the map and plot space the
    /// caller has set; false when a right click stopped it.
    virtual bool netz(qint32 nkel, qint32 nkkn, const double* px_, const double* py_, qint32* pinz, qint32* pboa,
                      double nxp1, double nyp1, double nxp2, double nyp2, double nxm1, double nym1, double nxm2,
                      double nym2);
    /// The outline picture, the zones in colour when farbig; false when a
    /// right click stopped it.
    virtual bool umriss(bool farbig, qint32 nkel, qint32 nkkn, const double* px_, const double* py_, qint32* pinz,
                        qint32* pboa, double nxm1, double nxm2, double nym1, double nym2, double nxp1, double nxp2,
                        double nyp1, double nyp2);
    /// The picture window from the points 1..nkkn: their box widened by 5 %
    /// and brought to equal scales in x and y for the plot space.
    virtual void bild_ko(double& nxm1, double& nym1, double& nxm2, double& nym2, double nxp1, double nyp1,
                         double nxp2, double nyp2, qint32 nkkn, const double* px_, const double* py_);
    /// The dialog "Netz" choosing netzart; false on cancel.
    virtual bool netzwaehlen();
    /// The dialog of the two text sizes (×10 in mm, in and out).
    virtual void schrift(double& naxes, double& nrest);
    /// The dialog of the picture window (in and out), then the scale check
    /// against the plot space.
    virtual void bild_aktu(double& nxm1, double& nym1, double& nxm2, double& nym2, double nxp1, double nyp1,
                           double nxp2, double nyp2);
    virtual void setxyoff_string_plotnetz(const QString& nsx, const QString& nsy);
    /// Colour of element iel's material: its fill-table entry, or white.
    virtual rcolor_ext getbodenfarbe(qint32 iel) const;
    /// Sets the text sizes of the axes and of the numbers.
    void uebergebeimagwerte(double nimag_axes, double nimag_rest);

    double xm1 = 0, xm2 = 1, ym1 = 0, ym2 = 1; ///< picture window (x left, x right, y lower, y upper)
    double imag_axes = 25.0;                   ///< text size of the axes, ×10 in mm
    Netzart netzart = Netzart::ohne;           ///< numbers written into the mesh
    std::array<std::vector<qint8>, 5> strich;  ///< entries 1..3: outline flags per element edge; 4: 1 + shared edges
    qint32 schr = 5;                           ///< yes/no 5/6: label iso lines
    qint32 dreh = 6;                           ///< yes/no 5/6: turn labels by 90°
    bool mitsystembod = false;                 ///< not used by the drawing
    bool flag_sbr = false;                     ///< the outline flags are up to date
    QString xoff_string_plotnetz, yoff_string_plotnetz; ///< texts passed to the axis drawing

  protected:
    /// Stores a mesh (the arrays stay the caller's).
    void netzspeichern(qint32 nkel, qint32 nkkn, const double* px_, const double* py_, qint32* pinz);
    /// Positions at corner 1 of element e and joins corners 2, 3 and 1.
    void elementzeichnen(qint32 e) const;
};
