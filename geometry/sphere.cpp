#include "geometry/sphere.h"

#include "geometry/sphere_grid.h"

void drawSphere(int divisionN, int divisionM) {
    walkSphereGrid(divisionN, divisionM, [divisionM](const SphereBand& band, int j) {
        const SphereColumn column = sphereColumn(j, divisionM);
        const Vector3 lower = turned(band.lowerSeed, column);
        const Vector3 upper = turned(band.upperSeed, column);
        glTexCoord2f(column.s, band.t);
        glNormal3fv(&lower.x);
        glVertex3fv(&lower.x);
        glTexCoord2f(column.s, band.tUp);
        glNormal3fv(&upper.x);
        glVertex3fv(&upper.x);
    });
}
