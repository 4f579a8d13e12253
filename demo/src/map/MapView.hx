package map;

import flash.display.CapsStyle;
import flash.display.Graphics;
import flash.display.JointStyle;
import flash.display.LineScaleMode;
import flash.display.Shape;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.filters.GlowFilter;
import flash.geom.Rectangle;
import flash.text.TextField;
import map.MapData.Place;
import map.MapData.PlaceKind;
import ui.Theme;

typedef Bounds = {
	var minLon:Float;
	var minLat:Float;
	var maxLon:Float;
	var maxLat:Float;
}

/**
	A draggable, zoomable vector map in a plate carrée projection with the east-west scale of 37.5 N.
	Redraws itself whenever the view changes; onChange runs after every redraw, onMoveEnd once a drag or a
	zoom step is over.
**/
class MapView extends Sprite {
	public static inline var MIN_ZOOM = -3;
	public static inline var MAX_ZOOM = 8;
	static inline var BASE_SCALE = 2300.0; // pixels per degree of latitude at zoom 0
	static inline var ZOOM_STEP = 1.5;
	static inline var DRAG_SLOP = 3.0;

	static inline var SEA = 0xAAD3E6;
	static inline var COAST = 0x8DB7CF;
	static inline var LAND = 0xF3F0E8;
	static inline var DISTRICT = 0xE7E1D6;
	static inline var PARK = 0xCDE5BD;
	static inline var WATER = 0x94C6E1;

	static var KX = Math.cos(37.5 * Math.PI / 180);

	public var centreLon(default, null):Float;
	public var centreLat(default, null):Float;
	public var zoom(default, null):Int;
	public var onChange:Void->Void;
	public var onMoveEnd:Void->Void;

	var w:Float;
	var h:Float;
	var base:Shape;
	var labelLayer:Sprite;
	var overlay:Shape;
	var placeLabels:Array<TextField> = [];
	var gridLabels:Array<TextField> = [];
	var gridLabelsUsed = 0;
	var scaleLabel:TextField;

	var dragging = false;
	var moved = false;
	var dragStartX = 0.0;
	var dragStartY = 0.0;
	var dragStartLon = 0.0;
	var dragStartLat = 0.0;

	public function new(width:Float, height:Float) {
		super();
		w = width;
		h = height;
		centreLon = MapData.START_LON;
		centreLat = MapData.START_LAT;
		zoom = MapData.START_ZOOM;
		scrollRect = new Rectangle(0, 0, w, h);
		mouseChildren = false;

		base = new Shape();
		addChild(base);
		labelLayer = new Sprite();
		addChild(labelLayer);
		for (p in MapData.places)
			placeLabels.push(makePlaceLabel(p));
		overlay = new Shape();
		addChild(overlay);
		scaleLabel = Theme.label("", 10, Theme.INK);
		addChild(scaleLabel);

		addEventListener(MouseEvent.MOUSE_DOWN, beginDrag);
		addEventListener(MouseEvent.MOUSE_WHEEL, function(e:MouseEvent) {
			if (e.delta != 0)
				zoomBy(e.delta > 0 ? 1 : -1, mouseX, mouseY);
		});
		redraw();
	}

	public function scale():Float {
		return BASE_SCALE * Math.pow(ZOOM_STEP, zoom);
	}

	public function xOf(lon:Float):Float {
		return w / 2 + (lon - centreLon) * scale() * KX;
	}

	public function yOf(lat:Float):Float {
		return h / 2 - (lat - centreLat) * scale();
	}

	public function lonAt(x:Float):Float {
		return centreLon + (x - w / 2) / (scale() * KX);
	}

	public function latAt(y:Float):Float {
		return centreLat - (y - h / 2) / scale();
	}

	public function bounds():Bounds {
		return {
			minLon: lonAt(0),
			minLat: latAt(h),
			maxLon: lonAt(w),
			maxLat: latAt(0)
		};
	}

	/** Zooms by whole steps, keeping the map point under (anchorX, anchorY) in place. */
	public function zoomBy(steps:Int, anchorX:Float, anchorY:Float) {
		var target = Std.int(Math.max(MIN_ZOOM, Math.min(MAX_ZOOM, zoom + steps)));
		if (target == zoom)
			return;
		var lon = lonAt(anchorX);
		var lat = latAt(anchorY);
		zoom = target;
		moveTo(lon - (anchorX - w / 2) / (scale() * KX), lat + (anchorY - h / 2) / scale());
		if (onMoveEnd != null)
			onMoveEnd();
	}

	function moveTo(lon:Float, lat:Float) {
		centreLon = Math.max(126.70, Math.min(127.40, lon));
		centreLat = Math.max(37.26, Math.min(37.76, lat));
		redraw();
	}

	function beginDrag(e:MouseEvent) {
		if (stage == null)
			return;
		dragging = true;
		moved = false;
		dragStartX = e.stageX;
		dragStartY = e.stageY;
		dragStartLon = centreLon;
		dragStartLat = centreLat;
		stage.addEventListener(MouseEvent.MOUSE_MOVE, drag);
		stage.addEventListener(MouseEvent.MOUSE_UP, endDrag);
		stage.addEventListener(Event.MOUSE_LEAVE, endDrag);
	}

	function drag(e:MouseEvent) {
		var dx = e.stageX - dragStartX;
		var dy = e.stageY - dragStartY;
		if (!moved && Math.abs(dx) < DRAG_SLOP && Math.abs(dy) < DRAG_SLOP)
			return;
		moved = true;
		moveTo(dragStartLon - dx / (scale() * KX), dragStartLat + dy / scale());
		e.updateAfterEvent();
	}

	function endDrag(_:Event) {
		if (!dragging)
			return;
		dragging = false;
		stage.removeEventListener(MouseEvent.MOUSE_MOVE, drag);
		stage.removeEventListener(MouseEvent.MOUSE_UP, endDrag);
		stage.removeEventListener(Event.MOUSE_LEAVE, endDrag);
		if (moved && onMoveEnd != null)
			onMoveEnd();
	}

	function redraw() {
		var g = base.graphics;
		g.clear();
		g.beginFill(SEA);
		g.drawRect(0, 0, w, h);
		g.endFill();

		g.lineStyle(1, COAST);
		fillArea(g, MapData.mainland, LAND);
		for (island in MapData.islands)
			fillArea(g, island, LAND);
		g.lineStyle();
		for (d in MapData.districts)
			fillArea(g, d, DISTRICT);
		for (p in MapData.parks)
			fillArea(g, p, PARK);
		g.lineStyle(1, COAST);
		for (l in MapData.lakes)
			fillArea(g, l, WATER);

		var s = scale();
		for (i in 0...MapData.rivers.length) {
			var width = clamp((i == 0 ? 0.0045 : 0.0022) * s, 2, 26);
			g.lineStyle(width, WATER, 1, false, LineScaleMode.NORMAL, CapsStyle.ROUND, JointStyle.ROUND);
			line(g, MapData.rivers[i]);
		}

		drawGrid(g);
		drawRoads(g, s);
		drawPlaces(g);
		drawScaleBar(overlay.graphics, s);

		// Centre mark.
		g.lineStyle(1.5, 0xD64545, 0.9);
		g.moveTo(w / 2 - 9, h / 2);
		g.lineTo(w / 2 + 9, h / 2);
		g.moveTo(w / 2, h / 2 - 9);
		g.lineTo(w / 2, h / 2 + 9);
		g.lineStyle();

		if (onChange != null)
			onChange();
	}

	function drawRoads(g:Graphics, s:Float) {
		var ring = MapData.ring;
		for (pass in 0...2) {
			for (major in [false, true]) {
				var core = clamp((major ? 0.0022 : 0.0012) * s, major ? 2.5 : 1.5, major ? 14 : 8);
				var width = pass == 0 ? core + 2 : core;
				var color = pass == 0 ? (major ? 0xD39C3A : 0xBDB4A6) : (major ? 0xF8CF7A : 0xFFFFFF);
				g.lineStyle(width, color, 1, false, LineScaleMode.NORMAL, CapsStyle.ROUND, JointStyle.ROUND);
				for (r in MapData.roads)
					if (r.major == major)
						line(g, r.points);
				if (major)
					g.drawCircle(xOf(ring.lon), yOf(ring.lat), ring.radius * s);
			}
		}
		g.lineStyle();
	}

	function drawGrid(g:Graphics) {
		for (t in gridLabels)
			t.visible = false;
		gridLabelsUsed = 0;

		var b = bounds();
		var step = 0.5;
		for (candidate in [0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001])
			if (candidate * scale() * KX >= 90)
				step = candidate;
		var digits = step >= 0.1 ? 1 : (step >= 0.01 ? 2 : 3);

		g.lineStyle(1, 0x4A5D70, 0.22);
		var lon = Math.ceil(b.minLon / step) * step;
		while (lon <= b.maxLon) {
			var x = Math.round(xOf(lon)) + 0.5;
			g.moveTo(x, 0);
			g.lineTo(x, h);
			placeGridLabel(Theme.fixed(lon, digits) + "°E", x + 3, 4);
			lon += step;
		}
		var lat = Math.ceil(b.minLat / step) * step;
		while (lat <= b.maxLat) {
			var y = Math.round(yOf(lat)) + 0.5;
			g.moveTo(0, y);
			g.lineTo(w, y);
			if (y < h - 36) // keep clear of the scale bar
				placeGridLabel(Theme.fixed(lat, digits) + "°N", 4, y - 15);
			lat += step;
		}
		g.lineStyle();
	}

	function placeGridLabel(text:String, x:Float, y:Float) {
		if (gridLabelsUsed == gridLabels.length) {
			var t = Theme.label("", 9, 0x3E5062);
			t.filters = [halo()];
			labelLayer.addChildAt(t, 0);
			gridLabels.push(t);
		}
		var t = gridLabels[gridLabelsUsed++];
		t.text = text;
		t.x = Math.round(x);
		t.y = Math.round(y);
		t.visible = true;
	}

	function drawPlaces(g:Graphics) {
		for (i in 0...MapData.places.length) {
			var p = MapData.places[i];
			var t = placeLabels[i];
			var x = xOf(p.lon);
			var y = yOf(p.lat);
			var dot = p.kind == City || p.kind == Town;
			if (dot) {
				g.lineStyle(1.5, 0xFFFFFF);
				g.beginFill(p.kind == City ? 0xB23A48 : 0x44505C);
				g.drawCircle(x, y, p.kind == City ? 5 : 3.5);
				g.endFill();
				g.lineStyle();
			}
			t.x = Math.round(x - t.width / 2);
			t.y = Math.round(dot ? y - t.height - 4 : y - t.height / 2);
			t.visible = x > -100 && x < w + 100 && y > -40 && y < h + 40;
		}
	}

	function drawScaleBar(g:Graphics, s:Float) {
		var metresPerPixel = 111320.0 / s;
		var km = 0.1;
		for (candidate in [0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0])
			if (candidate * 1000 / metresPerPixel <= 120)
				km = candidate;
		var len = km * 1000 / metresPerPixel;
		var x0 = 14.0;
		var y0 = h - 14;
		scaleLabel.text = km < 1 ? Std.string(Math.round(km * 1000)) + " m" : Std.string(km) + " km";
		g.clear();
		g.beginFill(0xFFFFFF, 0.85);
		g.drawRoundRect(x0 - 8, y0 - 18, len + scaleLabel.width + 24, 26, 6, 6);
		g.endFill();
		g.lineStyle(2, Theme.INK);
		g.moveTo(x0, y0 - 5);
		g.lineTo(x0, y0);
		g.lineTo(x0 + len, y0);
		g.lineTo(x0 + len, y0 - 5);
		g.lineStyle();
		scaleLabel.x = Math.round(x0 + len + 6);
		scaleLabel.y = Math.round(y0 - scaleLabel.height + 3);
	}

	function makePlaceLabel(p:Place):TextField {
		var t = switch (p.kind) {
			case City: Theme.label(p.name, 13, 0x222B35, true);
			case Town: Theme.label(p.name, 11, 0x2E3A46, true);
			case Water: Theme.label(p.name, 11, 0x2F6E96, false, 0, true);
			case Green: Theme.label(p.name, 10, 0x3D7435, false, 0, true);
		}
		t.filters = [halo()];
		labelLayer.addChild(t);
		return t;
	}

	static function halo():GlowFilter {
		return new GlowFilter(0xFFFFFF, 0.9, 3, 3, 6);
	}

	/** A closed area through the given lon, lat pairs, smoothed with quadratic curves. */
	function fillArea(g:Graphics, pts:Array<Float>, color:Int) {
		var n = Std.int(pts.length / 2);
		if (n < 3)
			return;
		g.beginFill(color);
		var lastX = xOf(pts[2 * n - 2]);
		var lastY = yOf(pts[2 * n - 1]);
		var firstX = xOf(pts[0]);
		var firstY = yOf(pts[1]);
		g.moveTo((lastX + firstX) / 2, (lastY + firstY) / 2);
		for (i in 0...n) {
			var x = xOf(pts[2 * i]);
			var y = yOf(pts[2 * i + 1]);
			var j = (i + 1) % n;
			var nx = xOf(pts[2 * j]);
			var ny = yOf(pts[2 * j + 1]);
			g.curveTo(x, y, (x + nx) / 2, (y + ny) / 2);
		}
		g.endFill();
	}

	/** An open smoothed line through the given lon, lat pairs, in the current line style. */
	function line(g:Graphics, pts:Array<Float>) {
		var n = Std.int(pts.length / 2);
		if (n < 2)
			return;
		g.moveTo(xOf(pts[0]), yOf(pts[1]));
		for (i in 1...n - 1) {
			var x = xOf(pts[2 * i]);
			var y = yOf(pts[2 * i + 1]);
			g.curveTo(x, y, (x + xOf(pts[2 * i + 2])) / 2, (y + yOf(pts[2 * i + 3])) / 2);
		}
		g.lineTo(xOf(pts[2 * n - 2]), yOf(pts[2 * n - 1]));
	}

	static function clamp(v:Float, lo:Float, hi:Float):Float {
		return Math.max(lo, Math.min(hi, v));
	}
}
