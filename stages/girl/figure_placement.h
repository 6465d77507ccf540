// How a stage places the girl figure (girl_figure.h): the numbers in which
// the dress-up and the show stage differ. Each stage's layout header holds
// its constant.
#pragma once

// How one stage places the figure.
struct FigurePlacement {
    // Underwear and outfit layers are children of the body at its centre
    // (inheriting its scale), else children of the stage layer at the window
    // centre, scaled by H / 1024 like the body.
    bool layersOnBody;
    int bodyZ;
    // The face is a child of the body (in body coordinates, scaled by
    // faceScale) or of the stage layer (window coordinates, scaled by
    // faceScale * H / 1024). Either way its centre lies at the body centre
    // plus the body's picture size times these fractions.
    bool faceOnBody;
    int faceZ;
    double faceFractionX, faceFractionY;
    float faceScale;
    // A second, plain face picture under the face (z in the body), or none.
    bool plainFace;
    int plainFaceZ;
    int snapshotZ;
    // Draw the whole body into the snapshot, else the face alone.
    bool snapshotWholeFigure;
    // Tags of the painted face children: lashes, eye shadow, eye line,
    // blush, lipstick; -1 for none.
    int paintedTags[5];
    // With a blush painted, the live face's blush is removed (else hidden):
    // it shows only in the snapshot.
    bool removeLiveBlush;
    // Where body and snapshot end up, as fractions of the window from its
    // centre; applied only when moveWhenDone.
    bool moveWhenDone;
    double doneFractionX, doneFractionY;
};

// Face children, as fractions of the face picture's size; the same in both
// stages.
struct FaceSpot {
    double x, y;
};
inline constexpr FaceSpot kFaceCentreSpot{0.5, 0.5};  // brows, eye whites, eyes
inline constexpr FaceSpot kLashesSpot{0.490256, 0.61};
inline constexpr FaceSpot kEyeShadowSpot{0.488205, 0.607692};
inline constexpr FaceSpot kEyeLineSpot{0.492308, 0.598462};
inline constexpr FaceSpot kBlushSpot{0.487179, 0.507692};
inline constexpr FaceSpot kLipstickSpot{0.493333, 0.45};
