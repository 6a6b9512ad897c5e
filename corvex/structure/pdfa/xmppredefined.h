// The schemas and structures of the XMP specifications of 2004 and 2005.
#pragma once

#include "structure/pdfa/xmp.h"

namespace corvex::pdfa {

// Tells which edition of the specifications a row belongs to. What both editions share stands in a
// kBothEditions row, and only additions and differences get rows of their own.
// SupplementalCategories, for example, is a plain text under kXmp2004 but a bag of texts under
// kXmp2005, and GPSMeasureMode changes from integer to text. Such a property must not move to the
// shared row, which can give it only one type.
enum XmpEdition { kBothEditions, kXmp2004, kXmp2005 };

// One row of the table, either for a schema or for a structure. In its list, groups are parted by
// semicolons, and the type is all that stands before the colon, so it may contain spaces, as in
// "seq rational" or "lang alt". A type that is no basic one names the row of a structure: "bag
// job: JobRef" is a bag whose items have the fields of the row "job". Long lists are joined from
// several literals, so a space must stand on one side of each break; without it, WhiteBalance and
// FocalLengthIn35mmFilm would run together into one unknown name.
struct PredefinedFields {
  // A schema's full list for an edition is the shared row together with that edition's own. For
  // kXmp2005, the basic schema thus has Label and Rating besides CreateDate and the others. A
  // structure that only the later edition uses, such as "marker", is itself marked kXmp2005.
  XmpEdition edition;
  // Of a structure; empty for the properties of a schema.
  std::string_view type;
  // The namespace of the fields in this row, not of the property that holds the structure. It does
  // not identify a row by itself: several rows may share it, even a schema and its structures.
  // Type must be looked at too, since "oecf/sfr" and "cfapattern" have the same namespace and both
  // list Values, once as rationals and once as integers.
  std::string_view uri;
  // "type: name name; type: name".
  std::string_view fields;
};

// Shared by three schema rows, one for each choice of edition, and by the structures flash,
// oecf/sfr, cfapattern and devicesettings. The namespace of Lens and SerialNumber begins with this
// very text, so namespaces have to be compared whole; a comparison of beginnings would mix the two
// schemas.
inline constexpr std::string_view kExifUri = "http://ns.adobe.com/exif/1.0/";
// Serves one schema row and the structures its properties refer to, from "time" to
// "beatsplicestretch". Both "dimensions" and "colorant" are used there too but have namespaces of
// their own. All rows with this namespace are for kXmp2005.
inline constexpr std::string_view kMediaUri = "http://ns.adobe.com/xmp/1.0/DynamicMedia/";
// Has a shared row and one for kXmp2005. The latter adds Fonts and Colorants, whose structures
// "font" and "colorant" exist only in that edition as well, so no row for the earlier one refers
// to a structure it lacks.
inline constexpr std::string_view kPagedTextUri = "http://ns.adobe.com/xap/1.0/t/pg/";
// Has three rows because of SupplementalCategories alone: the two editions give it different
// types, while its other properties are the same in both.
inline constexpr std::string_view kPhotoUri = "http://ns.adobe.com/photoshop/1.0/";

// Names, addresses and choices of texts are all listed as text, since nothing more is checked of them.
inline constexpr PredefinedFields kPredefinedFields[] = {
    {kBothEditions, "", kDublinCore.uri,
     "text: coverage identifier source; "
     "mimetype: format; "
     "bag text: contributor language publisher relation subject type; "
     "seq text: creator; "
     "seq date: date; "
     "lang alt: description rights title"},
    {kBothEditions, "", kXmpBasic.uri,
     "text: BaseURL CreatorTool Nickname; "
     "date: CreateDate MetadataDate ModifyDate; "
     "bag text: Advisory Identifier; "
     "alt thumbnail: Thumbnails"},
    {kXmp2005, "", kXmpBasic.uri, "text: Label; real: Rating"},
    {kBothEditions, "", kXmpPdf.uri, "text: Keywords PDFVersion Producer"},
    {kBothEditions, "", kIdentification.uri, "integer: part; text: amd conformance"},
    {kXmp2005, "", kIdentification.uri, "text: corr"},
    {kBothEditions, "", "http://ns.adobe.com/xmp/Identifier/qual/1.0/", "text: Scheme"},
    {kBothEditions, "", "http://ns.adobe.com/xap/1.0/rights/",
     "text: Certificate WebStatement; boolean: Marked; bag text: Owner; lang alt: UsageTerms"},
    {kBothEditions, "", "http://ns.adobe.com/xap/1.0/mm/",
     "text: DocumentID InstanceID LastURL Manager ManageTo ManageUI ManagerVariant RenditionClass "
     "RenditionParams VersionID; "
     "integer: SaveID; "
     "resourceref: DerivedFrom ManagedFrom RenditionOf; "
     "seq resourceevent: History; "
     "seq version: Versions"},
    {kBothEditions, "", "http://ns.adobe.com/xap/1.0/bj/", "bag job: JobRef"},
    {kBothEditions, "", kPagedTextUri, "dimensions: MaxPageSize; integer: NPages"},
    {kXmp2005, "", kPagedTextUri, "bag font: Fonts; seq colorant: Colorants; seq text: PlateNames"},
    {kBothEditions, "", kPhotoUri,
     "text: AuthorsPosition CaptionWriter Category City Country Credit Headline Instructions Source State "
     "TransmissionReference; "
     "date: DateCreated; "
     "integer: Urgency"},
    {kXmp2004, "", kPhotoUri, "text: SupplementalCategories"},
    {kXmp2005, "", kPhotoUri, "bag text: SupplementalCategories"},
    {kBothEditions, "", "http://ns.adobe.com/tiff/1.0/",
     "integer: ImageWidth ImageLength Compression PhotometricInterpretation Orientation SamplesPerPixel "
     "PlanarConfiguration YCbCrPositioning ResolutionUnit; "
     "seq integer: BitsPerSample YCbCrSubSampling TransferFunction; "
     "rational: XResolution YResolution; "
     "seq rational: WhitePoint PrimaryChromaticities YCbCrCoefficients ReferenceBlackWhite; "
     "date: DateTime; "
     "lang alt: ImageDescription Copyright; "
     "text: Make Model Software Artist"},
    {kBothEditions, "", kExifUri,
     "text: ExifVersion FlashpixVersion RelatedSoundFile SpectralSensitivity ImageUniqueID GPSVersionID "
     "GPSSatellites GPSStatus GPSSpeedRef GPSTrackRef GPSImgDirectionRef GPSMapDatum GPSDestBearingRef "
     "GPSDestDistanceRef GPSProcessingMethod GPSAreaInformation; "
     "integer: ColorSpace PixelXDimension PixelYDimension ExposureProgram MeteringMode LightSource "
     "FocalPlaneResolutionUnit SensingMethod FileSource SceneType CustomRendered ExposureMode WhiteBalance"
     " FocalLengthIn35mmFilm SceneCaptureType GainControl Contrast Saturation Sharpness "
     "SubjectDistanceRange GPSAltitudeRef GPSDifferential; "
     "rational: CompressedBitsPerPixel ExposureTime FNumber ShutterSpeedValue ApertureValue "
     "BrightnessValue ExposureBiasValue MaxApertureValue SubjectDistance FocalLength FlashEnergy "
     "FocalPlaneXResolution FocalPlaneYResolution ExposureIndex DigitalZoomRatio GPSAltitude GPSDOP "
     "GPSSpeed GPSTrack GPSImgDirection GPSDestBearing GPSDestDistance; "
     "seq integer: ComponentsConfiguration ISOSpeedRatings SubjectArea SubjectLocation; "
     "date: DateTimeOriginal DateTimeDigitized GPSTimeStamp; "
     "gpscoordinate: GPSLatitude GPSLongitude GPSDestLatitude GPSDestLongitude; "
     "lang alt: UserComment; "
     "oecf/sfr: OECF SpatialFrequencyResponse; "
     "flash: Flash; "
     "cfapattern: CFAPattern; "
     "devicesettings: DeviceSettingDescription"},
    {kXmp2004, "", kExifUri, "text: MakerNote; integer: GPSMeasureMode"},
    {kXmp2005, "", kExifUri, "text: GPSMeasureMode"},
    {kXmp2005, "", "http://ns.adobe.com/exif/1.0/aux/", "text: Lens SerialNumber"},
    {kXmp2005, "", "http://ns.adobe.com/camera-raw-settings/1.0/",
     "boolean: AutoBrightness AutoContrast AutoExposure AutoShadows HasCrop HasSettings; "
     "integer: BlueHue BlueSaturation Brightness ChromaticAberrationB ChromaticAberrationR "
     "ColorNoiseReduction Contrast CropUnits GreenHue GreenSaturation LuminanceSmoothing RedHue "
     "RedSaturation Saturation Shadows ShadowTint Sharpness Temperature Tint VignetteAmount "
     "VignetteMidpoint; "
     "real: CropTop CropLeft CropBottom CropRight CropAngle CropWidth CropHeight Exposure; "
     "text: CameraProfile RawFileName ToneCurveName Version WhiteBalance; "
     "seq text: ToneCurve"},
    {kXmp2005, "", kMediaUri,
     "text: videoFrameRate videoPixelDepth videoColorSpace videoAlphaMode videoCompressor videoFieldOrder "
     "pullDown audioSampleType audioChannelType audioCompressor speakerPlacement tapeName altTapeName "
     "scene shotName shotLocation logComment absPeakAudioFilePath relativePeakAudioFilePath artist album "
     "genre copyright composer engineer instrument key stretchMode timeSignature scaleType; "
     "integer: audioSampleRate trackNumber; "
     "real: tempo numberOfBeats; "
     "rational: videoPixelAspectRatio fileDataRate; "
     "boolean: videoAlphaUnityIsTransparent loop; "
     "date: shotDate videoModDate audioModDate metadataModDate releaseDate; "
     "time: duration introTime outCue relativeTimestamp; "
     "timecode: startTimecode altTimecode; "
     "projectlink: projectRef; "
     "dimensions: videoFrameSize; "
     "colorant: videoAlphaPremultipleColor; "
     "seq marker: markers; "
     "bag media: contributedMedia; "
     "timescalestretch: timeScaleParams; "
     "resamplestretch: resampleParams; "
     "beatsplicestretch: beatSpliceParams"},

    {kBothEditions, "dimensions", "http://ns.adobe.com/xap/1.0/sType/Dimensions#", "real: w h; text: unit"},
    {kBothEditions, "thumbnail", "http://ns.adobe.com/xap/1.0/g/img/",
     "integer: width height; text: format image"},
    {kBothEditions, "resourceevent", "http://ns.adobe.com/xap/1.0/sType/ResourceEvent#",
     "text: action instanceID parameters softwareAgent; date: when"},
    {kBothEditions, "resourceref", "http://ns.adobe.com/xap/1.0/sType/ResourceRef#",
     "text: instanceID documentID versionID renditionClass renditionParams manager managerVariant manageTo"
     " manageUI"},
    {kBothEditions, "version", "http://ns.adobe.com/xap/1.0/sType/Version#",
     "text: comments modifier version; resourceevent: event; date: modifyDate"},
    {kBothEditions, "job", "http://ns.adobe.com/xap/1.0/sType/Job#", "text: name id url"},
    {kBothEditions, "flash", kExifUri, "boolean: Fired Function RedEyeMode; integer: Return Mode"},
    {kBothEditions, "oecf/sfr", kExifUri, "integer: Columns Rows; seq text: Names; seq rational: Values"},
    {kBothEditions, "cfapattern", kExifUri, "integer: Columns Rows; seq integer: Values"},
    {kBothEditions, "devicesettings", kExifUri, "integer: Columns Rows; seq text: Settings"},
    {kXmp2005, "colorant", "http://ns.adobe.com/xap/1.0/g/",
     "text: swatchName mode type; real: cyan magenta yellow black L; integer: red green blue A B"},
    {kXmp2005, "font", "http://ns.adobe.com/xap/1.0/sType/Font#",
     "text: fontName fontFamily fontFace fontType versionString fontFileName; "
     "boolean: composite; "
     "seq text: childFontFiles"},
    {kXmp2005, "time", kMediaUri, "integer: value; rational: scale"},
    {kXmp2005, "timecode", kMediaUri, "text: timeValue timeFormat"},
    {kXmp2005, "projectlink", kMediaUri, "text: type path"},
    {kXmp2005, "marker", kMediaUri, "time: startTime duration; text: comment name location target type"},
    {kXmp2005, "media", kMediaUri,
     "text: path track webStatement; time: startTime duration; boolean: managed"},
    {kXmp2005, "timescalestretch", kMediaUri, "text: quality; real: frameSize frameOverlappingPercentage"},
    {kXmp2005, "resamplestretch", kMediaUri, "text: quality"},
    {kXmp2005, "beatsplicestretch", kMediaUri,
     "boolean: useFileBeatsMarker; real: riseInDecibel; time: riseInTimeDuration"},
};

}  // namespace corvex::pdfa
