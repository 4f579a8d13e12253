package map;

/** A place name drawn on the map. */
typedef Place = {
	var name:String;
	var lon:Float;
	var lat:Float;
	var kind:PlaceKind;
}

enum PlaceKind {
	City;
	Town;
	Water;
	Green;
}

typedef Road = {
	var major:Bool;
	var points:Array<Float>;
}

/**
	The demo's invented geography around 127.0 E, 37.5 N. Shapes are flat lists of lon, lat pairs.
**/
class MapData {
	public static inline var START_LON = 127.03;
	public static inline var START_LAT = 37.52;
	public static inline var START_ZOOM = -1;

	/** Everything east of the coast; the sea is the background. */
	public static var mainland:Array<Float> = [
		126.905, 37.760, 127.400, 37.760, 127.400, 37.260, 126.960, 37.260, 126.945, 37.330, 126.915, 37.365,
		126.880, 37.390, 126.900, 37.430, 126.870, 37.455, 126.860, 37.490, 126.875, 37.520, 126.845, 37.555,
		126.850, 37.585, 126.862, 37.610, 126.835, 37.640, 126.855, 37.675, 126.880, 37.700, 126.870, 37.735
	];

	public static var islands:Array<Array<Float>> = [
		[126.770, 37.455, 126.790, 37.432, 126.820, 37.438, 126.834, 37.466, 126.815, 37.498, 126.785, 37.492],
		[126.800, 37.580, 126.812, 37.574, 126.822, 37.584, 126.812, 37.594],
		[126.742, 37.625, 126.760, 37.612, 126.776, 37.628, 126.758, 37.645]
	];

	/** Built-up districts, drawn under parks and roads. */
	public static var districts:Array<Array<Float>> = [
		[126.990, 37.490, 127.070, 37.485, 127.085, 37.530, 127.050, 37.560, 126.995, 37.548, 126.980, 37.515],
		[126.905, 37.430, 126.960, 37.425, 126.965, 37.470, 126.920, 37.478],
		[126.868, 37.605, 126.915, 37.598, 126.925, 37.640, 126.885, 37.652],
		[127.120, 37.585, 127.185, 37.580, 127.190, 37.620, 127.130, 37.625],
		[127.175, 37.455, 127.235, 37.450, 127.240, 37.490, 127.185, 37.495]
	];

	public static var parks:Array<Array<Float>> = [
		[126.985, 37.455, 127.030, 37.448, 127.045, 37.475, 127.010, 37.486, 126.982, 37.476],
		[127.160, 37.640, 127.215, 37.632, 127.235, 37.665, 127.190, 37.685, 127.158, 37.668],
		[126.905, 37.515, 126.935, 37.508, 126.945, 37.530, 126.915, 37.538]
	];

	public static var lakes:Array<Array<Float>> = [
		[127.145, 37.420, 127.175, 37.408, 127.205, 37.418, 127.210, 37.438, 127.180, 37.450, 127.150, 37.442],
		[127.040, 37.640, 127.055, 37.632, 127.068, 37.641, 127.058, 37.652, 127.043, 37.650]
	];

	/** Serin River, east to west into the sea, and its tributary. */
	public static var rivers:Array<Array<Float>> = [
		[
			127.400, 37.505, 127.300, 37.512, 127.220, 37.528, 127.150, 37.558, 127.080, 37.546, 127.020, 37.568,
			126.960, 37.553, 126.915, 37.572, 126.846, 37.580
		],
		[127.100, 37.760, 127.095, 37.700, 127.090, 37.640, 127.072, 37.590, 127.080, 37.548]
	];

	public static var roads:Array<Road> = [
		{major: true, points: [126.890, 37.760, 126.905, 37.680, 126.898, 37.600, 126.915, 37.520, 126.900, 37.440, 126.955, 37.340, 126.990, 37.260]},
		{major: true, points: [126.905, 37.500, 126.980, 37.505, 127.030, 37.520, 127.120, 37.510, 127.210, 37.475, 127.400, 37.470]},
		{major: true, points: [127.030, 37.520, 127.045, 37.600, 127.060, 37.680, 127.075, 37.760]},
		{major: false, points: [127.030, 37.520, 127.010, 37.450, 127.000, 37.380, 126.995, 37.260]},
		{major: false, points: [126.898, 37.600, 126.960, 37.612, 127.045, 37.600, 127.150, 37.603, 127.250, 37.620, 127.400, 37.640]},
		{major: false, points: [127.120, 37.510, 127.150, 37.600, 127.190, 37.660]},
		{major: false, points: [127.210, 37.475, 127.180, 37.430, 127.150, 37.380, 127.130, 37.260]},
		{major: false, points: [126.935, 37.455, 126.990, 37.470, 127.050, 37.470]}
	];

	/** Centre and radius (degrees of latitude) of the ring road. */
	public static var ring = {lon: 127.030, lat: 37.520, radius: 0.028};

	public static var places:Array<Place> = [
		{name: "Orlune Central", lon: 127.030, lat: 37.526, kind: City},
		{name: "Bayeon", lon: 126.935, lat: 37.450, kind: Town},
		{name: "Mirae Port", lon: 126.895, lat: 37.628, kind: Town},
		{name: "Hanbit", lon: 127.155, lat: 37.603, kind: Town},
		{name: "Soyul", lon: 127.208, lat: 37.472, kind: Town},
		{name: "Serin River", lon: 127.118, lat: 37.562, kind: Water},
		{name: "Mirror Lake", lon: 127.178, lat: 37.430, kind: Water},
		{name: "West Sea", lon: 126.800, lat: 37.540, kind: Water},
		{name: "Haneul Island", lon: 126.802, lat: 37.466, kind: Green},
		{name: "Pine Ridge Park", lon: 127.013, lat: 37.468, kind: Green},
		{name: "Cedar Hills", lon: 127.195, lat: 37.658, kind: Green}
	];
}
