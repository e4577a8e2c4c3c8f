-- Adds a sample shipment (type S), which counts no pallets, at the centre of its carrier. A
-- transaction without a master is a group of its own: it stores its own code as master.
CREATE PROCEDURE DC_Samples_ins @trans_code, @carrier, @trans_date date, @master, @trans_order, @supplier,
                                 @eq_code, @custn1, @ct_code, @zip_code, @address, @order_number,
                                 @shipment_number, @delivery_number, @delivery_date date, @quantity,
                                 @quantity_loaded, @uom_code, @stand_trailer, @cos_contact, @remark,
                                 @haulier_booking, @plan_start, @plan_end, @arrival, @trailer_number,
                                 @load_start, @load_end, @load_by, @freight_cost, @fc_currency, @receiving_dc AS
INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, MASTER_TRANS_code,
                            TRANS_Order, Supplier_Name, EQ_code, CUSTN1, Ship_To_CT_Code, Ship_To_Zip_Code,
                            Ship_To_Address, Order_Number, Shipment_Number, Delivery_Number, Delivery_Date,
                            Quantity, Quantity_loaded, Palletes, UOM_code, Stand_Trailer, COS_Contact, Remark,
                            Haulier_Booking_Number, Load_Planned_Starting_Time, Load_Planned_Ending_Time,
                            Load_Arrival_Time, Trailer_Number, Load_Starting_Time, Load_Ending_Time, Load_By,
                            CUST_Freight_Cost, CUST_FC_Currency, Receiving_DC, iConcurrency, Z_last_upd)
SELECT @trans_code, 'S', c.DC_Code, @carrier, @trans_date, COALESCE(@master, @trans_code),
       COALESCE(@trans_order, 1), @supplier, @eq_code, @custn1, @ct_code, @zip_code, @address, @order_number,
       @shipment_number, @delivery_number, @delivery_date, @quantity, @quantity_loaded, 0, @uom_code,
       @stand_trailer, @cos_contact, @remark, @haulier_booking, @plan_start, @plan_end, @arrival,
       @trailer_number, @load_start, @load_end, @load_by, @freight_cost, @fc_currency, @receiving_dc, 0,
       getdate()
FROM DC_Carrier c
WHERE c.DC_CARRIER_Code = @carrier;
